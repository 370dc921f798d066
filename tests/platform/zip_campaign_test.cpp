/*
 * Builds small zip archives and checks how a campaign is opened, searched and read from them.
 * Opening either refuses the whole archive with a message or gives an object whose `find` takes
 * path components in GBK. What `find` returns goes to `read`, which gives the bytes up to a limit,
 * or to `memoryFile`, which gives a path that ordinary file code can open. Entry names may be
 * UTF-8 or GBK and are matched without regard to case. The last test goes through `GameFiles`,
 * where the archive stands in for the data folder and saves still go to a real one.
 */
#include "platform/zip_campaign.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../support/scratch_folder.h"
#include "../support/zip_writer.h"
#include "platform/game_files.h"
#include "platform/gbk.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::writeZip;
using testing::ZipEntry;
using testing::zipBytes;

// Serves both for archives on disk and for the paths `memoryFile` hands out, which shows that
// those open like any other file.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string bytes(const std::vector<unsigned char>& v) { return {v.begin(), v.end()}; }

// The literal in the source is UTF-8; scripts and older archives carry the GBK bytes, two for each
// of the two characters.
const std::string kMainGbk = utf8ToGbk("星空.sin");

TEST(ZipCampaign, BadArchivesAreRefusedNamingTheArchiveAndEntry) {
  ScratchFolder scratch("orvane_zip_bad");
  // The sound archive that the two cut cases are made from. A zip keeps its directory at the end,
  // so losing even the last byte damages the record that leads to it.
  const std::string good = zipBytes({{"SIN/main.sin", "text"}, {"BMP/LOGO.BMP", "picture"}});
  struct Case {
    const char* what;
    std::string archive;
    const char* expected;  // in the message, after the archive's name
  };
  // In a `ZipEntry` the third value marks the name as UTF-8, the fourth marks the entry as
  // encrypted and the fifth is a false size, here three billion for 4 bytes. One bad entry is
  // enough to refuse the archive, even beside a good one. In the last case 0xC0 cannot start a
  // UTF-8 character, and although the pair lies within GBK's range, the flag rules that reading
  // out.
  const Case cases[] = {
      {"not a zip", "just some text, no archive at all", "cannot be read as a zip"},
      {"empty", "", "cannot be read as a zip"},
      {"truncated", good.substr(0, good.size() / 2), "cannot be read as a zip"},
      {"without its last byte", good.substr(0, good.size() - 1), "cannot be read as a zip"},
      {"encrypted", zipBytes({{"SIN/main.sin", "xxxxxxxxxxxx", false, true}}), "SIN/main.sin: is encrypted"},
      {"claims gigabytes", zipBytes({{"SIN/main.sin", "tiny", false, false, 3'000'000'000u}}), "SIN/main.sin"},
      {"parent folder", zipBytes({{"SIN/main.sin", "a"}, {"SIN/../../evil.sin", "b"}}),
       "SIN/../../evil.sin: names a place outside the archive"},
      {"absolute", zipBytes({{"/etc/SIN/main.sin", "a"}}), "/etc/SIN/main.sin: names a place outside"},
      {"drive letter", zipBytes({{"C:\\SIN\\main.sin", "a"}}), "names a place outside"},
      {"backslash parent", zipBytes({{"SIN\\..\\..\\x", "a"}}), "names a place outside"},
      {"same name apart from case", zipBytes({{"SIN/Main.sin", "a"}, {"sin/MAIN.SIN", "b"}}),
       "sin/MAIN.SIN: has the same name as SIN/Main.sin apart from case"},
      {"same GBK name apart from case", zipBytes({{"SIN/" + kMainGbk, "a"}, {"sin/" + kMainGbk, "b"}}),
       "has the same name as SIN/星空.sin apart from case"},
      {"name neither UTF-8 nor GBK", zipBytes({{"SIN/\xFF\xFE\xFF.sin", "a"}}), "is neither UTF-8 nor GBK"},
      {"flagged UTF-8 that is not", zipBytes({{"SIN/\xC0\xAF.sin", "a", true}}), "is neither UTF-8 nor GBK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = scratch.path() / "campaign.zip";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.archive;
    std::string error;
    EXPECT_FALSE(ZipCampaign::open(file, error));
    // `rfind` with position 0 tests for a prefix: the message must begin with the archive's path.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // The same from memory (the fuzzer's way in).
    std::string memoryError;
    // The second argument takes the place of the path in messages, so the reason is looked for
    // without the prefix.
    EXPECT_FALSE(ZipCampaign::fromBytes({c.archive.begin(), c.archive.end()}, "in memory", memoryError));
    EXPECT_NE(memoryError.find(c.expected), std::string::npos) << memoryError;
  }
}

TEST(ZipCampaign, NamesAreMatchedAsTheGameWritesThem) {
  const std::string picture = utf8ToGbk("星空.bmp");
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    std::vector<std::string> lookFor;  // GBK components, as the game's scripts name files
    const char* expected;              // the file's bytes; "" for not found
  };
  // Rows about BMP files carry an extra SIN/a because each archive here must also pass `hasSin`.
  // In the row where UTF-8 reads as GBK, the six bytes of the two characters make three valid GBK
  // pairs, so the entry gets another name and the lookup finds nothing. A single folder around the
  // whole campaign is left out of the names to look for.
  const std::vector<Case> cases = {
      {"ASCII, any case", {{"SIN/Main.Sin", "main"}}, {"sin", "MAIN.SIN"}, "main"},
      {"GBK name without the flag", {{"SIN/" + kMainGbk, "gbk"}}, {"SIN", kMainGbk}, "gbk"},
      {"UTF-8 name with the flag", {{"SIN/a", "x"}, {"BMP/星空.bmp", "utf8", true}}, {"bmp", picture}, "utf8"},
      // Without the flag a name is GBK when it reads as GBK; "星." does not (0x2E cannot
      // end a GBK character), so it is read as UTF-8.
      {"UTF-8 name without the flag", {{"SIN/a", "x"}, {"BMP/星.bmp", "plain"}}, {"BMP", utf8ToGbk("星.bmp")}, "plain"},
      {"UTF-8 that reads as GBK is GBK", {{"SIN/a", "x"}, {"BMP/星空.bmp", "plain"}}, {"BMP", picture}, ""},
      {"one level down", {{"My Campaign/SIN/main.sin", "inner"}, {"My Campaign/BMP/x.bmp", "p"}},
       {"SIN", "main.sin"}, "inner"},
      {"backslashes as separators", {{"SIN\\main.sin", "old zipper"}}, {"SIN", "main.sin"}, "old zipper"},
      {"folders are not files", {{"SIN/", ""}, {"SIN/main.sin", "m"}}, {"SIN"}, ""},
      {"missing", {{"SIN/main.sin", "m"}}, {"SIN", "other.sin"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string archive = zipBytes(c.entries);
    std::string error;
    auto zip = ZipCampaign::fromBytes({archive.begin(), archive.end()}, "test.zip", error);
    ASSERT_TRUE(zip) << error;
    EXPECT_TRUE(zip->hasSin());
    const auto file = zip->find(c.lookFor);
    // An empty expectation means "not found", so a row in this table cannot stand for an empty
    // file that exists.
    if (*c.expected == '\0') {
      EXPECT_FALSE(file);
      continue;
    }
    ASSERT_TRUE(file);
    const auto read = zip->read(*file, 1024);
    ASSERT_TRUE(read);
    EXPECT_EQ(bytes(*read), c.expected);
    // Opened by name, as pictures, maps and music are, the memory file holds the same bytes.
    const auto path = zip->memoryFile(*file);
    ASSERT_TRUE(path);
    EXPECT_EQ(readText(*path), c.expected);
    EXPECT_EQ(zip->memoryFile(*file), path) << "inflated once";
  }
}

TEST(ZipCampaign, WhatIsNotACampaignAndWhatCannotBeRead) {
  std::string error;
  // Two top folders: the campaign is not looked for inside either.
  const std::string twoTops = zipBytes({{"a/SIN/main.sin", "m"}, {"b/readme.txt", "r"}});
  auto zip = ZipCampaign::fromBytes({twoTops.begin(), twoTops.end()}, "two.zip", error);
  ASSERT_TRUE(zip);
  // Such an archive still opens without an error; `hasSin` is what tells the caller that it holds
  // no campaign.
  EXPECT_FALSE(zip->hasSin());

  // A file larger than the reader allows, and one whose bytes do not match its checksum.
  std::string archive = zipBytes({{"SIN/main.sin", "0123456789"}});
  zip = ZipCampaign::fromBytes({archive.begin(), archive.end()}, "sizes.zip", error);
  ASSERT_TRUE(zip);
  // The entry has 10 bytes, so a limit of 9 refuses it and a limit of 10 lets it through: the
  // limit itself is allowed.
  EXPECT_FALSE(zip->read(*zip->find({"SIN", "main.sin"}), 9));
  EXPECT_TRUE(zip->read(*zip->find({"SIN", "main.sin"}), 10));
  // The text can be searched for because the writer stores it uncompressed. Changing one byte
  // keeps the sizes right and makes the recorded checksum wrong. Opening still succeeds, as the
  // mismatch comes to light when the entry is read.
  archive[archive.find("0123456789")] = 'X';
  zip = ZipCampaign::fromBytes({archive.begin(), archive.end()}, "crc.zip", error);
  ASSERT_TRUE(zip);
  EXPECT_FALSE(zip->read(*zip->find({"SIN", "main.sin"}), 100));
  EXPECT_FALSE(zip->memoryFile(*zip->find({"SIN", "main.sin"})));
}

TEST(ZipCampaign, GameFilesReadAZipInPlaceAndNeverWriteIntoIt) {
  ScratchFolder scratch("orvane_zip_files");
  const fs::path archive = scratch.path() / "campaign.zip";
  writeZip(archive, {{"Campaign/SIN/" + kMainGbk, "story"}, {"Campaign/BMP/LOGO.BMP", "logo"}});
  // Kept to compare with the archive at the end, after the lookups and the requests for writable
  // paths.
  const std::string before = readText(archive);
  const GameFiles files(archive, scratch.path() / "save");
  ASSERT_TRUE(files.zip());
  EXPECT_EQ(bytes(*files.readAll("SIN\\" + kMainGbk, 100)), "story");
  EXPECT_EQ(readText(*files.find("bmp\\logo.bmp")), "logo");
  EXPECT_FALSE(files.find("BMP\\NONE.BMP"));
  // There is no real folder behind the data to write into, so a path outside SAVE gets no writable
  // place.
  EXPECT_FALSE(files.writable("BMP\\NEW.BMP"));
  // Saves live in the save folder, as with a data folder.
  EXPECT_EQ(*files.writable("SAVE\\SAVE1.DAT"), scratch.path() / "save" / "SAVE1.DAT");
  // A copy shares the archive.
  const GameFiles copy = files;
  EXPECT_EQ(copy.zip(), files.zip());
  EXPECT_EQ(readText(archive), before);

  // A damaged zip as the data holds no files at all.
  std::ofstream(archive, std::ios::binary | std::ios::trunc) << "damaged";
  // The constructor has no way to report the damage here; it shows in lookups that find nothing. A
  // fresh object is needed, since `files` opened the archive while it was sound.
  const GameFiles damaged(archive, scratch.path() / "save");
  EXPECT_FALSE(damaged.find("SIN\\" + kMainGbk));
  EXPECT_FALSE(damaged.readAll("BMP\\LOGO.BMP", 100));
}

}  // namespace
}  // namespace orvane
