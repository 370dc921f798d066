/*
 * Gives each map file test a temporary data folder, an empty fleet-and-map pair to load into, and
 * helpers that write a file and load it.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battle/battle_map.h"
#include "data/fleet.h"
#include "platform/game_files.h"

namespace orvane::testing {

// A data folder of its own with MAP\MAP<n>.DAT files written by the test.
class MapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("orvane_battle_" + std::string(info->test_suite_name()) + "_" + info->name());
    // Clears what an interrupted run may have left; the folder name is the same on each run.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "MAP");
    files_ = GameFiles(dir_, dir_ / "save");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void writeMap(int n, const std::string& bytes) {
    // Binary mode keeps CR LF and NUL bytes exactly as the test wrote them.
    std::ofstream out(dir_ / "MAP" / ("MAP" + std::to_string(n) + ".DAT"), std::ios::binary);
    out << bytes;
  }
  bool load(int n) { return map.loadMap(n, fleet, files_); }
  // Overwrites map 1 and loads it into the same BattleMap, so repeated calls act like successive
  // battles.
  bool load(const std::string& bytes) {
    writeMap(1, bytes);
    return load(1);
  }

  Fleet fleet;
  BattleMap map;
  GameFiles files_;

 private:
  std::filesystem::path dir_;
};

}  // namespace orvane::testing
