// The read-mark file on disk: kept between runs, written when due, and a file that is bad or
// cannot be written costs the player their marks, never the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "reading/read_mark_file.h"
#include "reading/read_mark_store.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Each test runs real ReadMarkStore objects on a file in a folder of its own and judges them by
// what isRead answers, what bytes are on disk and what open and save print to stderr. The
// constructor picks the paths but makes no folder, so a test that needs something there beforehand
// creates it, and the others start with no file at all. One store stands for one run of the game:
// open comes first, then mark, then save or saveIfDue, and a second store on the same file is the
// next run.
class ReadMarkStoreTest : public ::testing::Test {
 protected:
  ReadMarkStoreTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(::testing::TempDir()) /
            ("orvane_marks_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(root_);
    file_ = root_ / "read" / "camp.marks";
  }
  ~ReadMarkStoreTest() override {
    // The error_code form keeps a failed removal from throwing out of the destructor, which would
    // end the whole test program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static std::string contents(const fs::path& file) {
    // A file that cannot be opened gives an empty string, just like an empty file, so existence is
    // checked separately.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void writeFile(const std::string& bytes) {
    fs::create_directories(file_.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a store opens the file.
    std::ofstream(file_, std::ios::binary) << bytes;
  }
  // Opens the store on the file; what it printed.
  std::string open(ReadMarkStore& store, const std::string& campaign = "camp") {
    ::testing::internal::CaptureStderr();
    store.open(file_, campaign);
    return ::testing::internal::GetCapturedStderr();
  }

  fs::path root_;
  fs::path file_;
};

TEST_F(ReadMarkStoreTest, MarksLastFromOneRunToTheNext) {
  ReadMarkStore first;
  EXPECT_EQ(open(first), "");  // no file yet: nothing read, nothing said
  first.mark("SIN\\main.sin", 7, 3);
  first.save();
  EXPECT_FALSE(first.dirty());
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));

  ReadMarkStore second;
  EXPECT_EQ(open(second), "");
  EXPECT_TRUE(second.isRead("SIN\\main.sin", 7, 3));
  EXPECT_FALSE(second.isRead("SIN\\main.sin", 8, 3));  // the script was edited since
}

TEST_F(ReadMarkStoreTest, WritesAtMostEveryFewSecondsAndOnlyWhatChanged) {
  ReadMarkStore store;
  open(store);
  store.saveIfDue(ReadMarkStore::kSaveEveryMs);
  EXPECT_FALSE(fs::exists(file_));  // nothing marked, nothing written
  store.mark("s", 1, 1);
  // The same time as the call above: that one had nothing to write and so did not use up the
  // interval.
  store.saveIfDue(ReadMarkStore::kSaveEveryMs);
  ASSERT_TRUE(fs::exists(file_));
  store.mark("s", 1, 2);
  // The interval runs from the last write, at kSaveEveryMs, so the next is due at twice that and
  // not a millisecond before.
  store.saveIfDue(2 * ReadMarkStore::kSaveEveryMs - 1);
  EXPECT_TRUE(store.dirty());  // too soon
  store.saveIfDue(2 * ReadMarkStore::kSaveEveryMs);
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(decodeReadMarks(contents(file_), "camp").marks.isRead("s", 1, 2));
}

TEST_F(ReadMarkStoreTest, BadFilesAreNothingReadWithOneMessage) {
  ReadMarks old;
  old.mark("s", 1, 1);
  const std::string good = encodeReadMarks(old, "camp");
  const struct {
    const char* what;
    std::string bytes;
    bool replaced;  // written anew at the next save, or left as it is
  } cases[] = {
      {"empty", "", true},
      {"cut short", good.substr(0, good.size() - 3), true},
      {"not ours", "hello\n", true},
      {"another campaign", encodeReadMarks(old, "other"), false},
      {"another version", good.substr(0, 8) + std::string("\x09\0\0\0", 4) + good.substr(12),
       false},
  };
  for (const auto& c : cases) {
    writeFile(c.bytes);
    ReadMarkStore store;
    const std::string said = open(store);
    EXPECT_NE(said.find(file_.string()), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
    EXPECT_FALSE(store.isRead("s", 1, 1)) << c.what;
    store.mark("s", 1, 5);
    ::testing::internal::CaptureStderr();
    store.save();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.what;
    if (c.replaced) {
      EXPECT_TRUE(decodeReadMarks(contents(file_), "camp").marks.isRead("s", 1, 5)) << c.what;
    } else {
      // Compared byte for byte: these files hold marks for another campaign or version, which an
      // overwrite would lose.
      EXPECT_EQ(contents(file_), c.bytes) << c.what;
    }
  }
}

TEST_F(ReadMarkStoreTest, AHugeFileIsNotReadWhole) {
  writeFile("ORVREAD\x1a");
  // One byte past the limit, behind a correct magic, so the size is what the message must name.
  fs::resize_file(file_, kMaxReadMarkFileBytes + 1);
  ReadMarkStore store;
  const std::string said = open(store);
  EXPECT_NE(said.find("larger than"), std::string::npos) << said;
  EXPECT_TRUE(store.marks().empty());
}

TEST_F(ReadMarkStoreTest, AFileThatCannotBeWrittenIsSaidOnceAndTheMarksStay) {
  // Its folder cannot be made: a file stands where it would be (as root too).
  fs::create_directories(root_);
  std::ofstream(root_ / "read") << "not a folder";
  ReadMarkStore store;
  EXPECT_EQ(open(store), "");
  store.mark("s", 1, 2);
  ::testing::internal::CaptureStderr();
  store.save();
  store.mark("s", 1, 3);
  store.save();
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Both saves fail, but only the first one prints.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("read marks not saved"), std::string::npos) << said;
  EXPECT_TRUE(store.isRead("s", 1, 2));
  EXPECT_TRUE(store.isRead("s", 1, 3));
  EXPECT_EQ(contents(root_ / "read"), "not a folder");
}

TEST_F(ReadMarkStoreTest, AFolderInTheFilesPlaceIsLeftAlone) {
  fs::create_directories(file_);
  ReadMarkStore store;
  EXPECT_NE(open(store).find("not a regular file"), std::string::npos);
  store.mark("s", 1, 2);
  // There is a mark to save here, so the folder survives because the store spares it, not for want
  // of anything to write.
  store.save();
  EXPECT_TRUE(fs::is_directory(file_));
}

}  // namespace
}  // namespace orvane
