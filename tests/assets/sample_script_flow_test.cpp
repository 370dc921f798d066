// The sample scripts as the game's script engine reads them: every jump lands on a label, and
// playing the story through every branch meets the roll, the interludes with their save, both
// battles and the end, without a line the engine passes over as unknown.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "data/fleet.h"
#include "platform/gbk.h"
#include "sample_data.h"
#include "script/script.h"
#include "script/script_text.h"
#include "script/variable_table.h"

namespace orvane::testing {
namespace {

TEST(SampleScripts, LoadAsTheirSourcesAndEveryJumpFindsItsLabel) {
  GameFiles files = sampleGameFiles();
  for (const std::string& name : sampleScriptNames()) {
    SCOPED_TRACE(name);
    Script script;
    ASSERT_TRUE(script.load(files, "SIN\\" + name + ".sin"));
    std::vector<std::string> expected = splitLines(utf8ToGbk(readSource("sin/" + name + ".txt")));
    EXPECT_EQ(script.lines(), expected);
    auto scrambled = scrambledScriptNames();
    EXPECT_EQ(script.scrambled(), std::find(scrambled.begin(), scrambled.end(), name) != scrambled.end());

    std::vector<std::string> targets;
    for (const std::string& line : script.lines()) {
      std::string rest = std::string(textAfterFirstSpace(line));
      if (beginsWith(line, "#JMP")) targets.push_back(rest);
      if (beginsWith(line, "#S ")) {
        takeHead(rest, ',');
        targets.push_back(rest);
      }
      if (beginsWith(line, "#IF")) {
        rest.erase(std::remove(rest.begin(), rest.end(), ' '), rest.end());
        takeHead(rest, ',');
        targets.push_back(takeHead(rest, ','));
        targets.push_back(rest);
      }
    }
    for (const std::string& t : targets) EXPECT_GT(script.labelLine(t), 0) << "label \"" << t << "\"";
  }
}

// Plays main.sin as the story scene would, with the interludes and rolls it calls, answering
// every choice with the same item and deciding the battles in advance.
class StoryRun {
 public:
  StoryRun(int choice, bool loseFirst, bool loseSecond) : choice_(choice), lose_{loseFirst, loseSecond} {
    fillVariableTable(table_, fleet_);
    for (auto [script, name] : {std::pair{&main_, "main"}, {&rep_, "rep"}, {&kaiwa_, "kaiwa"}}) {
      script->load(files_, std::string("SIN\\") + name + ".sin");
      script->setVariableTable(&table_);
    }
    run(main_, "main.sin", Scene::Story);
  }

  std::vector<std::string> milestones;
  std::vector<std::string> faults;
  const Fleet& fleet() const { return fleet_; }

 private:
  enum class Scene { Story, Interlude, Roll };

  void fault(const std::string& where, const Script& s, const std::string& what) {
    faults.push_back(where + " line " + std::to_string(s.position()) + ": " + what);
  }

  void run(Script& s, const std::string& where, Scene scene) {
    ScriptOutputs out;
    std::int32_t count = 0;
    for (int steps = 0; steps < 10'000; ++steps) {
      ScriptCode code = s.step(out, count);
      switch (code) {
        case ScriptCode::End:
          return;
        case ScriptCode::Ignored:
          fault(where, s, "passed over as unknown: \"" + out[0] + "\"");
          break;
        case ScriptCode::Text:
        case ScriptCode::Speech:
          for (int i = 0; i < count; ++i)
            if (out[i].find('@') != std::string::npos) fault(where, s, "unexpanded reference in \"" + out[i] + "\"");
          if (code == ScriptCode::Speech && out[0].empty()) fault(where, s, "speech without a speaker");
          break;
        case ScriptCode::Select: {
          for (int i = 1; i < count; ++i)
            if (out[i] == "Detected Error") fault(where, s, "a choice line that is not \"#S\"");
          if (count < 2 || count > 11) fault(where, s, "a choice menu shows 1 to 10 items");
          int k = std::min(choice_, count - 1);
          if (s.jumpToChoice(k) == 0) fault(where, s, "choice " + std::to_string(k) + " has no label");
          break;
        }
        case ScriptCode::Roll:
          expectScene(scene == Scene::Story, where, s, "#ROLL");
          milestones.push_back("roll " + out[0]);
          roll_.load(files_, "SIN\\" + out[0]);
          roll_.setVariableTable(&table_);
          roll_.setPosition(1);
          run(roll_, out[0], Scene::Roll);
          break;
        case ScriptCode::Repair:
          expectScene(scene == Scene::Story, where, s, "#REPAIR");
          milestones.push_back("repair");
          rep_.setPosition(1);
          run(rep_, "rep.sin", Scene::Interlude);
          kaiwa_.setPosition(1);
          run(kaiwa_, "kaiwa.sin", Scene::Interlude);
          break;
        case ScriptCode::Fight: {
          expectScene(scene == Scene::Story, where, s, "#FIGHT");
          int map = numberValue(out[0]);
          milestones.push_back("fight " + std::to_string(map));
          fleet_.lastBattleLost = map >= 1 && map <= 2 && lose_[map - 1] ? 1 : 0;
          break;
        }
        case ScriptCode::Save:
          expectScene(scene == Scene::Interlude, where, s, "#SAVE");
          milestones.push_back("save " + out[0]);
          break;
        case ScriptCode::Wait:
          expectScene(scene == Scene::Roll, where, s, "#WAIT");
          break;
        default:
          break;
      }
    }
    fault(where, s, "never reaches its end");
  }

  // A command that the scene playing this script would pass over is a mistake in the data.
  void expectScene(bool right, const std::string& where, const Script& s, const std::string& command) {
    if (!right) fault(where, s, command + " has no effect in this scene");
  }

  GameFiles files_ = sampleGameFiles();
  Fleet fleet_;
  VariableTable table_{};
  Script main_, rep_, kaiwa_, roll_;
  int choice_;
  bool lose_[2];
};

struct Branch {
  int choice;
  bool loseFirst;
  bool loseSecond;
  std::vector<std::string> milestones;
};

// Names the case in test listings instead of dumping the struct's bytes.
void PrintTo(const Branch& b, std::ostream* os) {
  *os << "choice " << b.choice << (b.loseFirst ? ", first lost" : ", first won")
      << (b.loseSecond ? ", second lost" : ", second won");
}

class SampleStory : public ::testing::TestWithParam<Branch> {};

TEST_P(SampleStory, ReachesRollInterludesBattlesAndEnd) {
  const Branch& b = GetParam();
  StoryRun run(b.choice, b.loseFirst, b.loseSecond);
  EXPECT_EQ(run.faults, std::vector<std::string>{});
  EXPECT_EQ(run.milestones, b.milestones);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, SampleStory,
    ::testing::Values(
        Branch{1, false, false, {"roll op.sin", "repair", "save 1", "fight 1", "fight 2", "roll ed.sin"}},
        Branch{2, true, false, {"roll op.sin", "repair", "save 1", "fight 1", "fight 2", "roll ed.sin"}},
        Branch{3, false, true, {"roll op.sin", "repair", "save 1", "fight 1", "fight 2"}},
        Branch{4, true, true, {"roll op.sin", "repair", "save 1", "fight 1", "fight 2"}}));

TEST(SampleStory, ChoicesChangeTheFleet) {
  StoryRun attack(1, false, false);  // stand and fight; stronger main guns
  EXPECT_EQ(attack.fleet().weapons[0].attack, 120);
  EXPECT_EQ(attack.fleet().storyVars[0], 1);
  StoryRun scout(2, false, false);  // scout first (+5 evasion); more armour
  EXPECT_EQ(scout.fleet().evasion, 10);
  EXPECT_EQ(scout.fleet().armour, 60);
  EXPECT_EQ(scout.fleet().storyVars[1], 2);
}

}  // namespace
}  // namespace orvane::testing
