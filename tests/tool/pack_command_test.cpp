// orvane-tool pack: lint first, then a zip the game reads as it reads the folder; lint of a zip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "../support/scratch_folder.h"
#include "platform/gbk.h"
#include "platform/zip_campaign.h"
#include "tool_commands.h"

namespace orvane::tool {
namespace {

namespace fs = std::filesystem;

// Makes missing parent folders first, and writes in binary so that GBK bytes reach the disk
// unchanged.
void write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

class Pack : public ::testing::Test {
 protected:
  // The members are ready before this body runs, so folder() can already use scratch_. The
  // campaign mixes files that belong in the zip with a player's save and a hidden file that do
  // not, and one picture has a GBK name on disk.
  Pack() : scratch_("pack") {
    write(folder() / "BMP" / "space.bmp", "picture");
    write(folder() / "BMP" / utf8ToGbk("星空.bmp"), "named in GBK on disk");
    write(folder() / "SIN" / "main.sin", utf8ToGbk("## 主线\n#PICTURE space.bmp\n出发。\n#END\n"));
    write(folder() / "SAVE" / "SAVE1.DAT", "a player's save");
    write(folder() / ".hidden", "x");
  }
  // The folder's name has a space and Chinese characters because pack takes the campaign's title
  // from it.
  fs::path folder() const { return scratch_.path() / "深空 campaign"; }
  testing::ScratchFolder scratch_;
  std::ostringstream out_, err_;
};

TEST_F(Pack, WritesUtf8NamesAndACampaignTomlAndLintsTheZipAsTheFolder) {
  const fs::path zipFile = scratch_.path() / "deep.zip";
  ASSERT_EQ(runPack({folder().string(), zipFile.string()}, out_, err_), 0) << err_.str();
  std::string error;
  const auto zip = ZipCampaign::open(zipFile, error);
  ASSERT_TRUE(zip) << error;
  EXPECT_TRUE(zip->hasSin());
  std::vector<std::string> names = zip->fileNames();
  std::sort(names.begin(), names.end());
  // Sorted, because the order of the entries is not under test. The exact list shows that the save
  // and the hidden file stay out, that the GBK name became UTF-8, and that campaign.toml was added
  // although the folder has none.
  EXPECT_EQ(names, (std::vector<std::string>{"BMP/space.bmp", "BMP/星空.bmp", "SIN/main.sin", "campaign.toml"}));
  // The lookup takes the GBK name, as for a folder, although the zip lists the same file in UTF-8.
  EXPECT_EQ(text(*zip->read(*zip->find({"BMP", utf8ToGbk("星空.bmp")}), 100)), "named in GBK on disk");
  EXPECT_EQ(text(*zip->read(*zip->find({"campaign.toml"}), 100)), "title = \"深空 campaign\"\n");
  // The temporary name ends in the process id. runPack is called inside this test's process, so
  // getpid() gives the same number here.
  EXPECT_FALSE(fs::exists(scratch_.path() / ("deep.zip.tmp-" + std::to_string(::getpid()))));

  LintOptions lint;
  lint.paths = {zipFile.string()};
  std::ostringstream lintOut, lintErr;
  EXPECT_EQ(runLint(lint, lintOut, lintErr), 0) << lintOut.str() << lintErr.str();
}

TEST_F(Pack, ACampaignWithLintErrorsIsNotPacked) {
  // Replaces the fixture's good script with one that names a picture the folder does not have,
  // which lint reports as E030.
  write(folder() / "SIN" / "main.sin", utf8ToGbk("## 主线\n#PICTURE missing.bmp\n#END\n"));
  const fs::path zipFile = scratch_.path() / "broken.zip";
  // Lint errors give status 1 and leave no zip behind; the missing folder below gives 2, so a
  // caller can tell the two apart.
  EXPECT_EQ(runPack({folder().string(), zipFile.string()}, out_, err_), 1);
  EXPECT_NE(err_.str().find("E030"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("not packed"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(zipFile));

  // A folder that is not there is a wrong request.
  EXPECT_EQ(runPack({(scratch_.path() / "missing").string(), zipFile.string()}, out_, err_), 2);
}

TEST_F(Pack, LintOfABadZipSaysWhyInOneLine) {
  write(scratch_.path() / "bad.zip", "not a zip at all");
  LintOptions lint;
  lint.paths = {(scratch_.path() / "bad.zip").string()};
  std::ostringstream lintOut, lintErr;
  EXPECT_EQ(runLint(lint, lintOut, lintErr), 1);
  // Compares the whole error output, so a second line or a path other than the one given fails the
  // test.
  EXPECT_EQ(lintErr.str(), (scratch_.path() / "bad.zip").string() + ": cannot be read as a zip (Not a zip archive)\n");
}

}  // namespace
}  // namespace orvane::tool
