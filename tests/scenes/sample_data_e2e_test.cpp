// The bundled sample campaign, played headless from the logo up to its first battle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/game_program.h"
#include "../support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game on a replay and judges it only by what the run leaves on disk: the state files the
// replay asks for and the save.
class SampleCampaignTest : public ::testing::Test {
 protected:

  int run(const std::string& replay) {
    return orvane::testing::runGameReplay(root_ / "replay.txt", replay, ORVANE_SAMPLE_DATA, root_ / "save");
  }

  json state(const std::string& name) { return orvane::testing::readStateFile(root_ / name); }

  // The line ends in a newline so that it can be joined between other replay commands, and it
  // names the same path that state() reads back.
  std::string stateLine(const std::string& name) {
    return "state " + (root_ / name).string() + "\n";
  }

  // Must stay declared before root_: members are initialised in declaration order, and root_ takes
  // its path from this folder.
  orvane::testing::ScratchFolder scratch_{"orvane_sample"};
  const fs::path root_ = scratch_.path();
};

TEST_F(SampleCampaignTest, FromTheOpeningRollThroughBothInterludesToTheFirstBattle) {
  if (!fs::exists(fs::path(ORVANE_SAMPLE_DATA) / "SIN" / "main.sin")) {
    GTEST_SKIP() << "the sample data has not been built";
  }
  // The clicks aim at the middle of menu rows. Choice rows are 28 high from y 60, so 74 is item 1
  // and 102 is item 2; 340 is the title's first item. Each Ctrl run stops at a choice, so the
  // state written after it shows the menu that the next click answers.
  const std::string replay =
      "wait 1000\n"
      "click 360 340\n" + stateLine("roll.json") +
      "wait 11000\n" + stateLine("story.json") +
      // Ctrl runs through the texts and stops at the first choice.
      "keydown ctrl\nwait 50\n" + stateLine("choice.json") +
      "keyup ctrl\nclick 150 102\n" + stateLine("scout.json") +
      "keydown ctrl\nwait 50\n" + stateLine("repair.json") +
      "keyup ctrl\nclick 150 74\n"
      "keydown ctrl\nwait 50\n" + stateLine("kaiwa.json") +
      "keyup ctrl\nclick 150 74\n"
      "keydown ctrl\nwait 50\n" + stateLine("battle.json") +
      "close\n";
  ASSERT_EQ(run(replay), 0);

  EXPECT_EQ(state("roll.json")["state"], 7);
  const json story = state("story.json");
  EXPECT_EQ(story["state"], 2);
  EXPECT_EQ(story["music"], "MUSIC\\story.mid");
  const json choice = state("choice.json");
  EXPECT_EQ(choice["activeMenu"]["items"].size(), 2u);
  EXPECT_EQ(choice["ctrlHeld"], false);
  // The effect of a choice is checked against the value read before it, so the test does not
  // depend on the campaign's starting figures.
  const int evasion = choice["fleet"]["evasion"];
  EXPECT_EQ(state("scout.json")["fleet"]["evasion"], evasion + 5);

  const json repair = state("repair.json");
  EXPECT_EQ(repair["state"], 5);
  EXPECT_EQ(repair["activeMenu"]["items"].size(), 4u);
  const int attack = repair["fleet"]["weapons"][0]["attack"];

  const json kaiwa = state("kaiwa.json");
  EXPECT_EQ(kaiwa["state"], 6);
  EXPECT_EQ(kaiwa["fleet"]["weapons"][0]["attack"], attack + 20);
  EXPECT_EQ(kaiwa["activeMenu"]["items"].size(), 2u);

  const json battle = state("battle.json");
  EXPECT_EQ(battle["state"], 3);
  EXPECT_EQ(battle["mapNumber"], 1);
  EXPECT_EQ(fs::file_size(root_ / "save" / "SAVE1.DAT"), 944u);
}

}  // namespace
