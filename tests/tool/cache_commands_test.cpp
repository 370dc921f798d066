// orvane-tool cache clear: the kept music goes, anything else in the folder stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tool_commands.h"

namespace orvane::tool {
namespace {

namespace fs = std::filesystem;

// Calls runCacheClear inside the test process and checks its return value, its message and the
// folder. The count of 3 covers two finished files and one partial file, whose name does not end
// in .flac.
TEST(CacheClear, RemovesKeptMusicOnly) {
  const fs::path folder = fs::path(::testing::TempDir()) / "orvane_cache_clear";
  // The folder name is fixed, so leftovers from an interrupted run could change the count.
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"0123abcd.flac", "4567ef01.flac", "0123abcd.flac.part-12-0"}) {
    std::ofstream(folder / name) << "x";
  }
  std::ofstream(folder / "keep.txt") << "mine";
  std::ostringstream out, err;
  EXPECT_EQ(runCacheClear(folder, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("removed 3"), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(folder / "keep.txt"));
  EXPECT_FALSE(fs::exists(folder / "0123abcd.flac"));

  std::ostringstream none, noneErr;
  EXPECT_EQ(runCacheClear(folder / "absent", none, noneErr), 0);
  // An absent folder counts as success, an empty path as an error.
  EXPECT_EQ(runCacheClear("", none, noneErr), 1);
  EXPECT_FALSE(noneErr.str().empty());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace orvane::tool
