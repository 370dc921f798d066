// The lint over a data folder: the files the data names, save points across the story and the
// interludes, the rolls and maps the story reaches, and the two output formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../support/scratch_folder.h"
#include "../support/zip_writer.h"
#include "lint/data_lint.h"
#include "platform/gbk.h"

namespace orvane::lint {
namespace {

namespace fs = std::filesystem;

// Replaces any earlier content, which lets a test overwrite a fixture file. Binary mode keeps the
// GBK bytes and line ends as given, and the temporary stream closes at the end of the statement,
// before the lint reads the file.
void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void writeScript(const fs::path& path, const std::string& utf8) { write(path, "#" + utf8ToGbk(utf8)); }

// Matches on the bare file name, so the same call works for a path in a folder and for an entry in
// an archive.
bool has(const LintResult& r, const std::string& file, int line, const std::string& code) {
  return std::any_of(r.diagnostics.begin(), r.diagnostics.end(), [&](const Diagnostic& d) {
    return d.code == code && d.line == line && fs::path(d.file).filename() == file;
  });
}

// Builds a fresh data folder for each test, with faults planted at known lines. Tests that need
// another state rewrite or delete files before they run the lint.
class DataFolder : public ::testing::Test {
 protected:
  DataFolder() : scratch_("lint") {
    const fs::path d = dir();
    for (const char* f : {"BMP/space.bmp", "BMP/Field.bmp", "MUSIC/story.mid", "MUSIC/battle.mid", "BMP/attacker_g.bmp"})
      write(d / f, "x");
    writeScript(d / "SIN/rep.sin", "## 整备\n整备完成。\n#END");
    writeScript(d / "SIN/kaiwa.sin", "## 对话\n保存了。\n#SAVE 1\n#END");
    writeScript(d / "SIN/op.sin", "## 开场\n很久以前。\n#WAIT 3\n#MUSIC nothing.mid\n#END");
    writeScript(d / "SIN/main.sin",
                "## 主线\n#ROLL op.sin\n@FOE=敌人\n#MUSIC story.mid\n#PICTURE space.bmp\n来了@FOE@。\n#REPAIR\n"
                "又是@FOE@。\n#PICTURE missing.bmp\n#PICTURE SPACE.BMP\n#PICTURE ..\\..\\secret.bmp\n#FIGHT 1\n#FIGHT 2\n#END");
    write(d / "MAP/MAP1.DAT", utf8ToGbk("BMP=field.bmp\nBGM=battle.mid\nME=1,1\nENM=0,敌,1,1,1,1,4,1,1,1,1,1,1,5,5\n"));
  }
  fs::path dir() const { return scratch_.path() / "data"; }

  testing::ScratchFolder scratch_;
};

TEST_F(DataFolder, FindsMissingAndMiscasedFilesAndMacrosLostBySavePoints) {
  const LintResult r = lintDataFolder(dir());
  const std::string text = formatText(r);
  EXPECT_TRUE(has(r, "main.sin", 8, "W013")) << text;   // FOE after the #REPAIR of line 7
  EXPECT_TRUE(has(r, "main.sin", 9, "E030")) << text;   // missing.bmp
  EXPECT_TRUE(has(r, "main.sin", 10, "W031")) << text;  // SPACE.BMP is space.bmp
  EXPECT_TRUE(has(r, "main.sin", 11, "E032")) << text;  // leaves the folder
  EXPECT_TRUE(has(r, "main.sin", 13, "E030")) << text;  // MAP2.DAT
  EXPECT_TRUE(has(r, "op.sin", 4, "E030")) << text;     // the roll is linted too
  EXPECT_TRUE(has(r, "MAP1.DAT", 1, "W031")) << text;   // field.bmp is Field.bmp
  EXPECT_EQ(r.errors, 4) << text;
  EXPECT_EQ(r.warnings, 3) << text;
  EXPECT_NE(text.find("main.sin:9: error: picture \"BMP\\missing.bmp\" does not exist [E030]"), std::string::npos) << text;
}

TEST_F(DataFolder, WithoutASaveInTheInterludesARepairIsNoSavePoint) {
  writeScript(dir() / "SIN/kaiwa.sin", "## 对话\n没有保存。\n#END");
  const LintResult r = lintDataFolder(dir());
  EXPECT_FALSE(has(r, "main.sin", 8, "W013")) << formatText(r);
}

TEST_F(DataFolder, AMissingInterludeIsReportedAtTheFirstRepair) {
  fs::remove(dir() / "SIN/kaiwa.sin");
  const LintResult r = lintDataFolder(dir());
  EXPECT_TRUE(has(r, "main.sin", 7, "W033")) << formatText(r);
  // Without a #REPAIR the interludes never play, and their absence is no finding.
  writeScript(dir() / "SIN/main.sin", "## 主线\n来了。\n#END");
  fs::remove(dir() / "SIN/rep.sin");
  const LintResult none = lintDataFolder(dir());
  EXPECT_FALSE(std::any_of(none.diagnostics.begin(), none.diagnostics.end(),
                           [](const Diagnostic& d) { return d.code == "W033"; }))
      << formatText(none);
}

TEST_F(DataFolder, JsonListsEveryFindingWithItsCodeAndSeverity) {
  const LintResult r = lintDataFolder(dir());
  const auto doc = nlohmann::json::parse(formatJson(r));
  ASSERT_EQ(doc["diagnostics"].size(), r.diagnostics.size());
  EXPECT_EQ(doc["errors"], r.errors);
  // Set in the loop, so that the test fails if the entry is absent and the checks inside never
  // ran.
  bool sawMissing = false;
  for (const auto& d : doc["diagnostics"]) {
    if (d["code"] == "E030" && d["line"] == 9) {
      sawMissing = true;
      EXPECT_EQ(d["severity"], "error");
      EXPECT_EQ(d["message"], "picture \"BMP\\missing.bmp\" does not exist");
    }
  }
  EXPECT_TRUE(sawMissing) << doc.dump(1);
}

TEST_F(DataFolder, SingleFilesFindTheirDataFolderAndReportUnreadableOnes) {
  const LintResult r = lintFiles({dir() / "SIN/main.sin", dir() / "BMP", dir() / "SIN/none.sin"}, std::nullopt);
  const std::string text = formatText(r);
  EXPECT_TRUE(has(r, "main.sin", 9, "E030")) << text;
  EXPECT_TRUE(has(r, "BMP", 0, "E061")) << text;
  EXPECT_TRUE(has(r, "none.sin", 0, "E061")) << text;
  EXPECT_NE(text.find("BMP: error: is a folder, not a file [E061]"), std::string::npos) << text;
}

}  // namespace
}  // namespace orvane::lint

namespace orvane::lint {
namespace {

// What a finding says, without where the file lives.
std::vector<std::string> findings(const LintResult& r) {
  std::vector<std::string> out;
  for (const Diagnostic& d : r.diagnostics) {
    // An archive finding reads archive:entry. Cutting after the last colon leaves the entry, and a
    // path without a colon stays whole.
    const std::string entry = d.file.substr(d.file.rfind(':') == std::string::npos ? 0 : d.file.rfind(':') + 1);
    out.push_back(fs::path(entry).filename().string() + ":" + std::to_string(d.line) + " " + d.code + " " + d.message);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(DataFolder, AZipOfTheFolderGivesTheSameFindingsNamingArchiveAndEntry) {
  const fs::path zip = scratch_.path() / "campaign.zip";
  // The entries sit under one Campaign/ folder, which the lint has to look through to find SIN and
  // BMP.
  testing::writeZip(zip, testing::folderEntries(dir(), "Campaign/"));
  const LintResult fromFolder = lintDataFolder(dir());
  const LintResult fromZip = lintDataFolder(zip);
  EXPECT_EQ(findings(fromZip), findings(fromFolder)) << formatText(fromZip);
  EXPECT_EQ(fromZip.errors, fromFolder.errors);
  ASSERT_FALSE(fromZip.diagnostics.empty());
  for (const Diagnostic& d : fromZip.diagnostics) EXPECT_EQ(d.file.rfind(zip.string() + ":", 0), 0u) << d.file;
  EXPECT_TRUE(has(fromZip, "main.sin", 9, "E030"));
}

}  // namespace
}  // namespace orvane::lint
