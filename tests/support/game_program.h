#pragma once
// Runs the built game program headless on a replay, for the tests that play whole campaigns.
// The test target defines ORVANE_BINARY, the path of the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace orvane::testing {

// Writes `replay` to `replayFile` and plays it; the program's exit status. With `stderrFile`
// the program's messages go there.
inline int runGameReplay(const std::filesystem::path& replayFile, const std::string& replay,
                         const std::filesystem::path& dataDir,
                         const std::filesystem::path& saveDir,
                         const std::filesystem::path& stderrFile = {}) {
  std::ofstream(replayFile) << replay;
  std::string command = std::string("'") + ORVANE_BINARY + "' --headless --replay '" +
                        replayFile.string() + "' --data '" + dataDir.string() +
                        "' --save-dir '" + saveDir.string() + "'";
  if (!stderrFile.empty()) command += " 2> '" + stderrFile.string() + "'";
  return std::system(command.c_str());
}

// A state file written by a replay's `state` line; an empty object, and a failed expectation,
// when the program did not write it.
inline nlohmann::json readStateFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << "no state file " << file;
  if (!in) return nlohmann::json::object();
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace orvane::testing
