// The bundled campaign played by the program. The opening: from the logo through the opening
// roll and both interludes to the first battle. The whole campaign: from the title to the
// ending roll, first along the winning branch (every battle won, the enemy commander
// arrested), then, after the ending, continued from the save made before the last battle and
// played again through a lost last battle to the other ending. That replay
// (campaign/win_then_lose.replay) is the input of a player; the test checks what the game
// shows on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../support/game_program.h"
#include "../support/scratch_folder.h"

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kTitle = 1;
constexpr int kStory = 2;
constexpr int kRoll = 7;

class SampleCampaign : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(ORVANE_GAMEDATA_DIR) / "MAP" / "MAP5.DAT")) << "sample data not built";
  }

  // The replay with every "state NAME" written into this test's folder; the names in order.
  std::string replay(const std::string& file) {
    std::ifstream in(fs::path(ORVANE_CAMPAIGN_REPLAYS) / file);
    EXPECT_TRUE(in) << file;
    std::string out, line;
    while (std::getline(in, line)) {
      if (line.rfind("state ", 0) == 0) {
        names_.push_back(line.substr(6));
        line = "state " + (root_ / (line.substr(6) + ".json")).string();
      }
      out += line + "\n";
    }
    return out;
  }
  json state(const std::string& name) { return readStateFile(root_ / (name + ".json")); }
  // A replay line that writes the state as `name`.
  std::string stateLine(const std::string& name) {
    return "state " + (root_ / (name + ".json")).string() + "\n";
  }
  std::string errors() {
    std::ifstream in(root_ / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ScratchFolder scratch_{"orvane_sample_campaign"};
  const fs::path root_ = scratch_.path();
  std::vector<std::string> names_;
};

std::string scoreLine(int score) { return "目前战绩" + std::to_string(score) + "分。"; }

TEST_F(SampleCampaign, FromTheOpeningRollThroughBothInterludesToTheFirstBattle) {
  const std::string replay =
      "wait 1000\n"
      "click 360 340\n" + stateLine("roll") +
      "wait 11000\n" + stateLine("story") +
      // Ctrl runs through the texts and stops at the first choice.
      "keydown ctrl\nwait 50\n" + stateLine("choice") +
      "keyup ctrl\nclick 150 102\n" + stateLine("scout") +
      "keydown ctrl\nwait 50\n" + stateLine("repair") +
      "keyup ctrl\nclick 150 74\n"
      "keydown ctrl\nwait 50\n" + stateLine("kaiwa") +
      "keyup ctrl\nclick 150 74\n"
      "keydown ctrl\nwait 50\n" + stateLine("battle") +
      "close\n";
  ASSERT_EQ(runGameReplay(root_ / "replay.txt", replay, ORVANE_GAMEDATA_DIR, root_ / "save"), 0);

  EXPECT_EQ(state("roll")["state"], 7);
  const json story = state("story");
  EXPECT_EQ(story["state"], 2);
  EXPECT_EQ(story["music"], "MUSIC\\story.mid");
  const json choice = state("choice");
  EXPECT_EQ(choice["activeMenu"]["items"].size(), 2u);
  EXPECT_EQ(choice["ctrlHeld"], false);
  const int evasion = choice["fleet"]["evasion"];
  EXPECT_EQ(state("scout")["fleet"]["evasion"], evasion + 5);

  const json repair = state("repair");
  EXPECT_EQ(repair["state"], 5);
  EXPECT_EQ(repair["activeMenu"]["items"].size(), 4u);
  const int attack = repair["fleet"]["weapons"][0]["attack"];

  const json kaiwa = state("kaiwa");
  EXPECT_EQ(kaiwa["state"], 6);
  EXPECT_EQ(kaiwa["fleet"]["weapons"][0]["attack"], attack + 20);
  EXPECT_EQ(kaiwa["activeMenu"]["items"].size(), 2u);

  const json battle = state("battle");
  EXPECT_EQ(battle["state"], 3);
  EXPECT_EQ(battle["mapNumber"], 1);
  EXPECT_EQ(std::filesystem::file_size(root_ / "save" / "SAVE1.DAT"), 944u);
}

TEST_F(SampleCampaign, WinningBranchToTheEndingThenALostLastBattleFromTheSave) {
  const std::string input = replay("win_then_lose.replay");
  ASSERT_EQ(runGameReplay(root_ / "replay.txt", input + "close\n", ORVANE_GAMEDATA_DIR, root_ / "save",
                          root_ / "stderr.txt"),
            0);
  EXPECT_EQ(errors(), "") << "the sample data gives no warnings";

  // No macro or variable reference is ever shown unexpanded, before or after the load.
  ASSERT_GE(names_.size(), 20u);
  for (const std::string& name : names_) {
    const json s = state(name);
    ASSERT_TRUE(s.contains("message")) << name;
    EXPECT_EQ(s["message"].get<std::string>().find('@'), std::string::npos) << name << ": " << s["message"];
  }

  // The lesson before the first battle: the gauge picture and the right click.
  EXPECT_EQ(state("lesson")["state"], kStory);
  EXPECT_NE(state("lesson")["message"].get<std::string>().find("绿色"), std::string::npos);

  // After every battle the story says it was won and gives the score the battle left.
  const char* afterBattle[] = {"after1", "after2", "after3", "after4", "after5"};
  int lastScore = 0;
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(afterBattle[n]);
    const json s = state(afterBattle[n]);
    EXPECT_EQ(s["state"], kStory);
    EXPECT_EQ(s["mapNumber"], n + 1);
    EXPECT_EQ(s["fleet"]["lastBattleLost"], 0);
    const int score = s["fleet"]["score"];
    EXPECT_GT(score, lastScore) << "a won battle adds its points";
    lastScore = score;
    if (n < 4) {
      EXPECT_NE(s["message"].get<std::string>().find(scoreLine(score)), std::string::npos) << s["message"];
    }
  }
  // The last victory: the tally of battles won comes from the story's own counter.
  EXPECT_EQ(state("tally")["message"],
            "Koval:战绩" + std::to_string(lastScore) + "分，共赢下5场战斗。战斗结束了。至于她……");

  // The ending roll, then the title; the fleet is a new campaign again.
  const json ending = state("ending");
  EXPECT_EQ(ending["state"], kRoll);
  EXPECT_EQ(ending["fleet"]["storyVars"][6], 1) << "the commander was arrested";
  EXPECT_EQ(state("titleAgain")["state"], kTitle);
  EXPECT_EQ(state("titleAgain")["fleet"]["score"], 0);

  // Continued from slot 1: the save of the last conversation. The story goes on from the
  // repair interlude with its macros defined again.
  const json resumed = state("resumed");
  EXPECT_EQ(resumed["state"], kStory);
  EXPECT_EQ(resumed["message"], "红色的巨星下，红蝎舰队的旗舰“赤蝎号”静静地等待着。");
  EXPECT_EQ(resumed["fleet"]["storyVars"][4], 5) << "the chapter was saved";

  // The last battle lost on time: the story says so, with the score, and ends on the roll.
  const json lost = state("lost5");
  EXPECT_EQ(lost["state"], kStory);
  EXPECT_EQ(lost["mapNumber"], 5);
  EXPECT_EQ(lost["fleet"]["lastBattleLost"], 1);
  EXPECT_EQ(lost["message"], "Toth:舰长，再打下去Orvane会沉的！撤退吧！" + scoreLine(lost["fleet"]["score"]));
  EXPECT_EQ(state("endingLost")["state"], kRoll);
  EXPECT_EQ(state("endingLost")["fleet"]["lastBattleLost"], 1);
  EXPECT_EQ(state("end")["state"], kTitle);
}

}  // namespace
}  // namespace orvane::testing
