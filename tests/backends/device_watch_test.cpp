#include "backends/sdl/device_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "../support/scratch_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A folder of its own standing in for /dev/input, and the calls the watch made.
class DeviceWatchTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder); }

  std::unique_ptr<DeviceWatch> start(const fs::path& watched) {
    std::string error;
    auto watch = DeviceWatch::start(
        watched,
        [this] {
          std::lock_guard lock(mutex);
          ++calls;
          called.notify_all();
        },
        error);
    EXPECT_EQ(watch != nullptr, error.empty()) << error;
    lastError = error;
    return watch;
  }
  // Whether the watch called back at least `count` times (a generous wait; never a deadline
  // the watch is held to).
  bool calledBack(int count) {
    std::unique_lock lock(mutex);
    return called.wait_for(lock, std::chrono::seconds(10), [&] { return calls >= count; });
  }

  testing::ScratchFolder scratch{"orvane_device_watch"};
  fs::path folder = scratch.path() / "input";
  std::string lastError;
  std::mutex mutex;
  std::condition_variable called;
  int calls = 0;
};

TEST_F(DeviceWatchTest, CallsBackWhenAnEntryComesAndGoes) {
  auto watch = start(folder);
  ASSERT_NE(watch, nullptr);
  std::ofstream(folder / "event7") << "";
  EXPECT_TRUE(calledBack(1));
  // And once more a little later, for a device announced after its node appeared.
  EXPECT_TRUE(calledBack(2));
  EXPECT_TRUE(watch->watching());

  const int before = [&] {
    std::lock_guard lock(mutex);
    return calls;
  }();
  fs::remove(folder / "event7");
  EXPECT_TRUE(calledBack(before + 1));
  watch.reset();  // stops at once, mid-way to the second call
}

TEST_F(DeviceWatchTest, StopsCleanlyWhenNothingEverHappened) {
  auto watch = start(folder);
  ASSERT_NE(watch, nullptr);
  watch.reset();
  std::lock_guard lock(mutex);
  EXPECT_EQ(calls, 0);
}

TEST_F(DeviceWatchTest, MissingFolderCannotBeWatched) {
  EXPECT_EQ(start(folder / "absent"), nullptr);
  EXPECT_NE(lastError.find("absent"), std::string::npos) << lastError;
  // A file is no folder of devices either.
  std::ofstream(folder / "plain") << "";
  EXPECT_EQ(start(folder / "plain"), nullptr);
}

TEST_F(DeviceWatchTest, FolderThatGoesIsReportedAsNoLongerWatched) {
  auto watch = start(folder);
  ASSERT_NE(watch, nullptr);
  fs::remove(folder);  // empty: its going is the only change
  ASSERT_TRUE(calledBack(1));
  EXPECT_FALSE(watch->watching());
}

}  // namespace
}  // namespace orvane
