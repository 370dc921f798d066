#include "platform/game_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/gbk.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class GameFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("orvane_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "bmp");
    fs::create_directories(root_ / "save");
    write(root_ / "data" / "bmp" / "Logo.bmp", "logo");
    write(root_ / "data" / "bmp" / "星空.bmp", "utf8 name");
    files_ = GameFiles(root_ / "data", root_ / "save");
  }
  void TearDown() override { fs::remove_all(root_); }
  static void write(const fs::path& p, const std::string& s) { std::ofstream(p) << s; }

  fs::path root_;
  GameFiles files_;
};

TEST_F(GameFilesTest, FindsComponentsCaseInsensitively) {
  auto p = files_.find("BMP\\LOGO.BMP");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->filename(), "Logo.bmp");
  EXPECT_TRUE(files_.find("bmp/logo.bmp"));
  EXPECT_FALSE(files_.find("BMP\\NONE.BMP"));
  EXPECT_FALSE(files_.find("BMP"));  // a folder is not a file
}

TEST_F(GameFilesTest, GbkNameFindsItsUtf8Spelling) {
  auto p = files_.find("BMP\\\xD0\xC7\xBF\xD5.bmp");  // 星空 in GBK
  ASSERT_TRUE(p);
  EXPECT_EQ(p->filename().string(), "星空.bmp");
}

TEST_F(GameFilesTest, TrailBytesOfGbkNamesAreNotLetters) {
  // 0xB0 0x61 and 0xB0 0x41 are two different characters whose second bytes read as 'a'/'A'.
  write(root_ / "data" / "bmp" / "\xB0\x61.bmp", "one character");
  auto same = files_.find("BMP\\\xB0\x61.BMP");
  ASSERT_TRUE(same);
  EXPECT_EQ(same->filename().string(), "\xB0\x61.bmp");
  EXPECT_FALSE(files_.find("BMP\\\xB0\x41.bmp"));
  EXPECT_EQ(*files_.writable("BMP\\\xB0\x41.bmp"),
            root_ / "data" / "bmp" / gbkToUtf8("\xB0\x41.bmp"));
}

TEST_F(GameFilesTest, BackslashAsTrailByteStaysInTheName) {
  // 0x95 0x5C is one two-byte character, not a separator.
  auto parts = splitGamePath("SIN\\\x95\x5C.sin");
  ASSERT_TRUE(parts);
  ASSERT_EQ(parts->size(), 2u);
  EXPECT_EQ((*parts)[1], "\x95\x5C.sin");
}

TEST_F(GameFilesTest, RefusesPathsThatLeaveTheDataFolder) {
  write(root_ / "secret.txt", "x");
  EXPECT_FALSE(files_.find("..\\secret.txt"));
  EXPECT_FALSE(files_.find("BMP\\..\\..\\secret.txt"));
  EXPECT_FALSE(files_.writable("SAVE\\..\\x.DAT"));
}

TEST_F(GameFilesTest, SavePathsGoToTheSaveFolder) {
  auto w = files_.writable("SAVE\\SAVE1.DAT");
  ASSERT_TRUE(w);
  EXPECT_EQ(*w, root_ / "save" / "SAVE1.DAT");
  write(root_ / "save" / "save2.dat", "x");
  EXPECT_EQ(*files_.writable("SAVE\\SAVE2.DAT"), root_ / "save" / "save2.dat");
  EXPECT_EQ(*files_.find("SAVE\\SAVE2.DAT"), root_ / "save" / "save2.dat");
}

TEST_F(GameFilesTest, ReadAllHonoursTheSizeLimit) {
  auto bytes = files_.readAll("BMP\\LOGO.BMP", 100);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "logo");
  EXPECT_FALSE(files_.readAll("BMP\\LOGO.BMP", 3));
}

// A folder is listed once and the listing kept while its time stays: a file slipped in behind
// the folder's back (its time set back) is not seen until the game says it wrote there.
TEST_F(GameFilesTest, ListingsAreKeptUntilTheFolderChangesOrTheGameWrites) {
  const fs::path folder = root_ / "save";
  ASSERT_FALSE(files_.find("SAVE\\SAVE1.DAT"));
  const auto listed = fs::last_write_time(folder);
  write(folder / "save1.dat", "x");
  fs::last_write_time(folder, listed);
  EXPECT_FALSE(files_.find("SAVE\\SAVE1.DAT"));  // the kept listing
  EXPECT_TRUE(GameFiles(files_).find("SAVE\\SAVE1.DAT"));  // a copy lists afresh

  files_.wrote("SAVE\\SAVE1.DAT");
  EXPECT_EQ(*files_.find("SAVE\\SAVE1.DAT"), folder / "save1.dat");

  // A change that moves the folder's time is seen without being told.
  write(folder / "save2.dat", "y");
  fs::last_write_time(folder, listed + std::chrono::seconds(5));
  EXPECT_TRUE(files_.find("SAVE\\SAVE2.DAT"));
}

}  // namespace
}  // namespace orvane
