// The program itself, headless, driven by replay files over a data folder the test writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/game_program.h"
#include "../support/scratch_folder.h"
#include "story_fixture.h"

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Googletest builds a new fixture for each test, so each one gets its own scratch folder with
// data, saves and state files side by side, and a save from one test can't turn up in another.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ofstream creates no folders, so SIN has to exist before the scripts are written into it.
    fs::create_directories(root_ / "data" / "SIN");
    writeScript("main.sin", kMainScript);
    writeScript("rep.sin", kRepScript);
    writeScript("kaiwa.sin", kKaiwaScript);
    writeScript("roll.sin", kRollScript);
  }

  void writeScript(const std::string& name, std::string_view body) {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before run() starts the program. Binary mode keeps the line ends as given.
    std::ofstream(root_ / "data" / "SIN" / name, std::ios::binary) << "#\n" << body;
  }

  // Runs the replay; the exit status of the program.
  int run(const std::string& replay) {
    return runGameReplay(root_ / "replay.txt", replay, root_ / "data", root_ / "save");
  }

  json state(const std::string& name) { return readStateFile(root_ / name); }

  // Gives the full path for a state line of the replay, so the program writes the very file that
  // state() opens under the same short name.
  std::string at(const std::string& name) { return (root_ / name).string(); }

  ScratchFolder scratch_{"orvane_e2e"};
  // Must stay declared after scratch_: members are initialised in declaration order, and this one
  // asks scratch_ for its path.
  const fs::path root_ = scratch_.path();
};

std::string clickTitle(int item) {
  return "click " + std::to_string(kTitleItemX) + " " + std::to_string(titleItemY(item)) + "\n";
}

TEST_F(ProgramTest, ACampaignFromTheLogoToTheTitleAndBackIntoASave) {
  const std::string replay =
      "wait 1000\n"
      "state " + at("title.json") + "\n" +
      clickTitle(1) +
      "state " + at("story.json") + "\n"
      "click 700 300\nclick 700 300\n"
      "state " + at("choice.json") + "\n"
      "click 150 74\n"
      "click 700 300\nclick 700 300\n"
      "state " + at("repair.json") + "\n"
      "click 700 300\nclick 700 300\n"
      "state " + at("kaiwa.json") + "\n"
      "click 700 300\n"
      "state " + at("resumed.json") + "\n"
      "click 700 300\n"
      "wait 5000\n"
      "state " + at("roll.json") + "\n"
      "click 700 300\nclick 700 300\nclick 700 300\n"
      "state " + at("end.json") + "\n" +
      clickTitle(2) + clickTitle(2) +
      "state " + at("loaded.json") + "\n"
      "close\n";
  // Fatal on failure, because the checks below read state files that only a run getting that far
  // leaves behind.
  ASSERT_EQ(run(replay), 0);

  EXPECT_EQ(state("title.json")["state"], 1);
  EXPECT_EQ(state("title.json")["music"], "MUSIC\\open.mid");
  EXPECT_EQ(state("story.json")["message"], "Text one");
  const json choice = state("choice.json");
  EXPECT_EQ(choice["message"], "Which way?");
  EXPECT_EQ(choice["activeMenu"]["items"], json({"Left", "Right"}));
  EXPECT_EQ(state("repair.json")["state"], 5);
  EXPECT_EQ(state("repair.json")["message"], "Rep text");
  EXPECT_EQ(state("kaiwa.json")["state"], 6);
  // Checked after the program has ended; file_size throws when the file is missing, which fails
  // the test as well.
  EXPECT_EQ(fs::file_size(root_ / "save" / "SAVE2.DAT"), 944u);
  const json resumed = state("resumed.json");
  EXPECT_EQ(resumed["state"], 2);
  EXPECT_EQ(resumed["message"], "Back in story");
  EXPECT_EQ(resumed["fleet"]["score"], 5);
  // Second page of the roll: the script stands at its last wait.
  EXPECT_EQ(state("roll.json")["state"], 7);
  EXPECT_EQ(state("roll.json")["scripts"][3]["position"], 10);
  const json end = state("end.json");
  EXPECT_EQ(end["state"], 1);
  EXPECT_EQ(end["fleet"]["score"], 0);
  EXPECT_EQ(end["scripts"][0]["position"], 1);
  const json loaded = state("loaded.json");
  EXPECT_EQ(loaded["state"], 5);
  EXPECT_EQ(loaded["message"], "Rep text");
  // The score was 5 in resumed.json and 0 back at the title in end.json, so this 5 has to come
  // from the load and not from what the earlier play left in memory.
  EXPECT_EQ(loaded["fleet"]["score"], 5);
}

TEST_F(ProgramTest, QuitFromTheTitleEndsTheProgram) {
  // The replay has no close line, so quitRequested has to come from the click on item 3.
  const std::string replay = "click 5 5\n" + clickTitle(3) + "state " + at("after.json") + "\n";
  ASSERT_EQ(run(replay), 0);
  EXPECT_EQ(state("after.json")["quitRequested"], true);
}

}  // namespace
}  // namespace orvane::testing
