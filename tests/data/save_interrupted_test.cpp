// Saves cut off mid-write, by a kill or a full disk: the slot holds the old save or the new
// one, whole, and the temporary file is never taken for a save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/save_record.h"
#include "data/save_slots.h"
#include "platform/game_paths.h"
#include "platform/whole_file.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where a save is stopped: after `bytes` bytes of the file, or on reaching `step`.
struct StopPoint {
  long bytes = -1;
  std::string step;
};

// Hooks that stop the process dead (SIGKILL) at the stop point.
FileWriteHooks killingHooks(const StopPoint& stop) {
  auto written = std::make_shared<long>(0);
  FileWriteHooks hooks;
  hooks.write = [stop, written](int fd, const std::uint8_t* data, std::size_t size) -> long {
    long room = stop.bytes < 0 ? static_cast<long>(size) : stop.bytes - *written;
    if (room <= 0) ::raise(SIGKILL);
    long done = ::write(fd, data, std::min(size, static_cast<std::size_t>(room)));
    if (done > 0) *written += done;
    return done;
  };
  hooks.step = [stop](const std::string& step) {
    if (step == stop.step) ::raise(SIGKILL);
  };
  return hooks;
}

class SaveInterrupted : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("orvane_interrupted_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    files_ = GameFiles(root_ / "data", root_ / "save");
  }
  void TearDown() override {
    setFileWriteHooksForTests({});
    fs::remove_all(root_);
  }

  // The fleet of the old save and of the new one, and each one's bytes on disk.
  void makeOldAndNew() {
    position_ = 20;
    fleet_.score = 1111;
    fleet_.armour = 11;
    ASSERT_TRUE(saveToSlot(fleet_, files_, 1, position_));
    oldBytes_ = fileBytes(slotFile(1));
    position_ = 70;
    fleet_.score = 2222;
    fleet_.armour = 22;
    fleet_.storyVars[3] = 9;
    ASSERT_TRUE(saveToSlot(fleet_, files_, 2, position_));
    newBytes_ = fileBytes(slotFile(2));
    ASSERT_EQ(oldBytes_.size(), saveRecordSize);
    ASSERT_NE(oldBytes_, newBytes_);
  }

  fs::path slotFile(int n) const { return root_ / "save" / ("SAVE" + std::to_string(n) + ".DAT"); }

  // Saves the new fleet to slot 1 in a child process stopped at `stop`; its wait status.
  int saveInChild(const StopPoint& stop) {
    pid_t child = ::fork();
    if (child == 0) {
      setFileWriteHooksForTests(killingHooks(stop));
      ::_exit(saveToSlot(fleet_, files_, 1, position_) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }

  fs::path root_;
  GameFiles files_;
  std::int32_t position_ = 0;  // the main script's position that a save stores
  Fleet fleet_;
  std::vector<std::uint8_t> oldBytes_, newBytes_;
};

std::vector<StopPoint> hundredStopPoints() {
  std::vector<StopPoint> points;
  for (long i = 0; i < 96; ++i) points.push_back({i * static_cast<long>(saveRecordSize) / 96, ""});
  for (const char* step : {"written", "synced", "renamed"}) points.push_back({-1, step});
  points.push_back({});  // not stopped: the save completes
  return points;
}

TEST_F(SaveInterrupted, KilledAnywhereTheSlotHoldsTheOldSaveOrTheNewWhole) {
  makeOldAndNew();
  const std::vector<StopPoint> points = hundredStopPoints();
  ASSERT_EQ(points.size(), 100u);
  int sawOld = 0, sawNew = 0;
  for (const StopPoint& stop : points) {
    const std::string where = stop.step.empty() ? "after " + std::to_string(stop.bytes) + " bytes" : stop.step;
    writeBytes(slotFile(1), oldBytes_);
    const int status = saveInChild(stop);
    if (stop.bytes < 0 && stop.step.empty()) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << where;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << where;
    }
    const std::vector<std::uint8_t> now = fileBytes(slotFile(1));
    ASSERT_TRUE(now == oldBytes_ || now == newBytes_) << where << ": " << now.size() << " bytes";
    // Until the rename the old save stands; from it on, the new one.
    const bool renamed = stop.step == "renamed" || (stop.bytes < 0 && stop.step.empty());
    EXPECT_EQ(now == newBytes_, renamed) << where;
    (now == newBytes_ ? sawNew : sawOld)++;

    // Loading reads the slot, whatever a killed save left beside it.
    Fleet loaded;
    ASSERT_TRUE(loadFromSlot(loaded, files_, 1)) << where;
    EXPECT_EQ(loaded.score, renamed ? 2222 : 1111) << where;
    EXPECT_EQ(files_.find(savePath(1)), slotFile(1)) << where;
  }
  EXPECT_EQ(sawNew, 2);
  EXPECT_EQ(sawOld, 98);
}

TEST_F(SaveInterrupted, FirstSaveKilledLeavesNoSaveAndItsTemporaryFileIsNeverLoaded) {
  makeOldAndNew();
  for (long bytes : {0L, 1L, 500L, 943L}) {
    fs::remove(slotFile(1));
    const int status = saveInChild({bytes, ""});
    ASSERT_TRUE(WIFSIGNALED(status)) << bytes;
    ASSERT_TRUE(fs::exists(temporaryFileFor(slotFile(1)))) << bytes;
    EXPECT_FALSE(fs::exists(slotFile(1))) << bytes;
    Fleet loaded;
    EXPECT_FALSE(loadFromSlot(loaded, files_, 1)) << bytes;
  }
  // Even a temporary file that holds a whole save is no save.
  writeBytes(temporaryFileFor(slotFile(1)), newBytes_);
  Fleet loaded;
  EXPECT_FALSE(loadFromSlot(loaded, files_, 1));
  // The next save goes through, past the leftover.
  ASSERT_TRUE(saveToSlot(fleet_, files_, 1, position_));
  EXPECT_EQ(fileBytes(slotFile(1)), newBytes_);
  EXPECT_FALSE(fs::exists(temporaryFileFor(slotFile(1))));
}

TEST_F(SaveInterrupted, FullDiskKeepsTheOldSaveAndSaysWhy) {
  makeOldAndNew();
  for (long room : {0L, 500L}) {
    writeBytes(slotFile(1), oldBytes_);
    auto written = std::make_shared<long>(0);
    FileWriteHooks hooks;
    hooks.write = [room, written](int fd, const std::uint8_t* data, std::size_t size) -> long {
      if (*written >= room) {
        errno = ENOSPC;
        return -1;
      }
      long done = ::write(fd, data, std::min(size, static_cast<std::size_t>(room - *written)));
      if (done > 0) *written += done;
      return done;
    };
    setFileWriteHooksForTests(hooks);
    fleet_.scriptPosition = 5;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(saveToSlot(fleet_, files_, 1, position_)) << room;
    const std::string err = ::testing::internal::GetCapturedStderr();
    setFileWriteHooksForTests({});

    EXPECT_EQ(fileBytes(slotFile(1)), oldBytes_) << room;
    EXPECT_FALSE(fs::exists(temporaryFileFor(slotFile(1)))) << room;
    EXPECT_EQ(fleet_.scriptPosition, 5) << room;  // the fleet is as it was
    EXPECT_NE(err.find(slotFile(1).string()), std::string::npos) << err;
    EXPECT_NE(err.find(std::strerror(ENOSPC)), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace
}  // namespace orvane
