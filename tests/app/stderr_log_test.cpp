/*
 * Checks that, while a StderrLog object lives, what is written to standard error lands in a file,
 * and that its end gives standard error back. The tests open the object in an inner scope and read
 * the file after it: destruction has to finish the copying first. Further tests cover keeping the
 * previous run's log, the size limit, a crash and the choice of path.
 */
#include "app/stderr_log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, which the wait in the crash test relies on.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StderrLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orvane_log_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted earlier run may have left. The folder is not made again, so start has
    // to create the whole path to the log.
    fs::remove_all(dir_);
    file_ = dir_ / "state" / "orvane" / "orvane.log";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  fs::path file_;
};

TEST_F(StderrLogTest, EveryWayOfWritingReachesTheLogInOrder) {
  {
    auto log = StderrLog::start(file_);
    ASSERT_TRUE(log);
    std::cerr << "orvane: from the stream\n";
    std::fprintf(stderr, "orvane: from stdio\n");
    std::fflush(stderr);
    static constexpr char kRaw[] = "orvane: from the descriptor\n";
    // The size less one leaves out the closing null byte.
    ASSERT_EQ(::write(STDERR_FILENO, kRaw, sizeof kRaw - 1), static_cast<ssize_t>(sizeof kRaw - 1));
  }
  EXPECT_EQ(readText(file_), "orvane: from the stream\norvane: from stdio\norvane: from the descriptor\n");
  // Afterwards stderr is the terminal's again: nothing more reaches the log.
  std::cerr << "after the log\n";
  EXPECT_EQ(readText(file_).find("after"), std::string::npos);
}

TEST_F(StderrLogTest, ThePreviousRunIsKeptOnce) {
  for (const char* run : {"first run\n", "second run\n", "third run\n"}) {
    auto log = StderrLog::start(file_);
    ASSERT_TRUE(log);
    std::cerr << run;
  }
  EXPECT_EQ(readText(file_), "third run\n");
  fs::path previous = file_;
  // Appends to the file name without a separator, giving orvane.log.1.
  previous += ".1";
  EXPECT_EQ(readText(previous), "second run\n");
  // Exactly two files: the third start replaced the first run's log instead of numbering on.
  EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()), 2);
}

// The lines are 23 or 24 bytes long, so the limit of 64 is passed within the third. The 80 extra
// bytes allowed below leave room for the closing notice.
TEST_F(StderrLogTest, AFullLogSaysSoAndStops) {
  {
    auto log = StderrLog::start(file_, 64);
    ASSERT_TRUE(log);
    for (int i = 0; i < 20; ++i) std::cerr << "line " << i << " of a chatty run\n";
  }
  const std::string text = readText(file_);
  EXPECT_LE(text.size(), 64u + 80u);
  EXPECT_NE(text.find("line 0 "), std::string::npos);
  EXPECT_NE(text.find("the log stops here"), std::string::npos);
  EXPECT_EQ(text.find("line 19"), std::string::npos);
}

// The child aborts while its log is open, so no destructor runs there and the text must still
// arrive. The parent waits up to about five seconds for it.
TEST_F(StderrLogTest, WhatACrashingRunWroteLastIsKept) {
  const pid_t game = ::fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    auto log = StderrLog::start(file_);
    // Leaves without running the parent's test clean-up in the child; the plain exit code then
    // fails the signal check below.
    if (!log) ::_exit(3);
    std::cerr << "orvane: the last words\n";
    std::abort();
  }
  int status = 0;
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  EXPECT_TRUE(WIFSIGNALED(status));
  // The copier outlives the game and finishes on its own.
  for (int i = 0; i < 500 && readText(file_).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(readText(file_), "orvane: the last words\n");
}

// A file named state blocks the folder of that name, so start must report failure by an empty
// result.
TEST_F(StderrLogTest, AnUnwritablePlaceLeavesStderrAlone) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "state") << "a file where the folder should be";
  EXPECT_FALSE(StderrLog::start(file_));
}

TEST(LogFilePath, FollowsTheStateFolderRules) {
  struct Case {
    const char* state;
    const char* home;
    std::optional<fs::path> expected;
  };
  // An empty or relative state folder counts as unset and gives way to .local/state under home;
  // with no usable home either, there is no path.
  const Case cases[] = {
      {"/s", "/h", fs::path("/s/orvane/orvane.log")},
      {"", "/h", fs::path("/h/.local/state/orvane/orvane.log")},
      {"relative", "/h", fs::path("/h/.local/state/orvane/orvane.log")},
      {nullptr, "/h", fs::path("/h/.local/state/orvane/orvane.log")},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logFilePath(c.state, c.home), c.expected) << (c.state ? c.state : "(unset)");
  }
}

}  // namespace
}  // namespace orvane
