// The sample scripts as the game's script engine reads them: every jump lands on a label, and
// playing the story through every branch meets the rolls, the interludes with their saves, the
// five battles and the end, without a line the engine passes over as unknown, also when the
// story is continued from one of its saves (macros are not saved).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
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

constexpr int kBattles = 5;

// Plays main.sin as the story scene would, with the interludes and rolls it calls, answering
// every choice with the same item and deciding the battles in advance (bit n - 1 of `losses`
// loses battle n). With `continueFromSave` k, the run stops at the k-th save and goes on as a
// loaded game does: fresh scripts without macros, the fleet as saved, the story back on its
// "#REPAIR" line.
class StoryRun {
 public:
  StoryRun(int choice, unsigned losses, int continueFromSave = 0)
      : choice_(choice), losses_(losses), stopAtSave_(continueFromSave) {
    fillVariableTable(table_, fleet_);
    loadScripts();
    run(main_, "main.sin", Scene::Story);
    if (stopAtSave_ == 0) return;
    if (savedPosition_ < 0) {
      faults.push_back("the story saves fewer than " + std::to_string(stopAtSave_) + " times");
      return;
    }
    milestones.push_back("load");
    stopAtSave_ = 0;
    stopped_ = false;
    main_ = Script();
    rep_ = Script();
    kaiwa_ = Script();
    roll_ = Script();
    fleet_ = savedFleet_;
    fillVariableTable(table_, fleet_);
    loadScripts();
    main_.setPosition(savedPosition_ - 1);
    run(main_, "main.sin", Scene::Story);
  }

  std::vector<std::string> milestones;
  std::vector<std::string> faults;
  std::map<std::string, std::string> portraits;  // speaker to portrait file
  const Fleet& fleet() const { return fleet_; }

 private:
  enum class Scene { Story, Interlude, Roll };

  void loadScripts() {
    for (auto [script, name] : {std::pair{&main_, "main"}, {&rep_, "rep"}, {&kaiwa_, "kaiwa"}}) {
      script->load(files_, std::string("SIN\\") + name + ".sin");
      script->setVariableTable(&table_);
    }
  }

  void fault(const std::string& where, const Script& s, const std::string& what) {
    faults.push_back(where + " line " + std::to_string(s.position()) + ": " + what);
  }

  void run(Script& s, const std::string& where, Scene scene) {
    ScriptOutputs out;
    std::int32_t count = 0;
    for (int steps = 0; steps < 10'000; ++steps) {
      if (stopped_) return;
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
          if (code == ScriptCode::Speech && scene != Scene::Roll) notePortrait(where, s, out[0]);
          break;
        case ScriptCode::Picture:
          portrait_.clear();
          break;
        case ScriptCode::Layer:
          portrait_ = out[0];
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
          if (!stopped_) run(kaiwa_, "kaiwa.sin", Scene::Interlude);
          break;
        case ScriptCode::Fight: {
          expectScene(scene == Scene::Story, where, s, "#FIGHT");
          int map = numberValue(out[0]);
          milestones.push_back("fight " + std::to_string(map));
          fleet_.lastBattleLost = map >= 1 && map <= kBattles && (losses_ >> (map - 1)) & 1 ? 1 : 0;
          fleet_.score += fleet_.lastBattleLost ? -100 : 1000;
          break;
        }
        case ScriptCode::Save:
          expectScene(scene == Scene::Interlude, where, s, "#SAVE");
          milestones.push_back("save " + out[0]);
          if (++saves_ == stopAtSave_) {
            savedFleet_ = fleet_;
            savedPosition_ = main_.position();
            stopped_ = true;
          }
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

  // Every speaker is shown with a portrait of their own, laid over the picture before they speak.
  void notePortrait(const std::string& where, const Script& s, const std::string& speaker) {
    if (portrait_.empty()) return fault(where, s, speaker + " speaks without a portrait");
    auto [at, added] = portraits.emplace(speaker, portrait_);
    if (!added && at->second != portrait_) fault(where, s, speaker + " shown as " + portrait_ + ", before as " + at->second);
  }

  // A command that the scene playing this script would pass over is a mistake in the data.
  void expectScene(bool right, const std::string& where, const Script& s, const std::string& command) {
    if (!right) fault(where, s, command + " has no effect in this scene");
  }

  GameFiles files_ = sampleGameFiles();
  Fleet fleet_;
  VariableTable table_{};
  Script main_, rep_, kaiwa_, roll_;
  std::string portrait_;
  int choice_;
  unsigned losses_;
  int stopAtSave_;
  int saves_ = 0;
  bool stopped_ = false;
  Fleet savedFleet_;
  std::int32_t savedPosition_ = -1;
};

// Every chapter: a repair, a conversation that saves to slot 1, a battle.
std::vector<std::string> chapters(int from) {
  std::vector<std::string> out;
  for (int n = from; n <= kBattles; ++n) {
    for (const char* m : {"repair", "save 1"}) out.push_back(m);
    out.push_back("fight " + std::to_string(n));
  }
  return out;
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> first(std::vector<std::string> v, std::size_t n) {
  v.resize(n);
  return v;
}

struct Branch {
  int choice;
  unsigned losses;
  int continueFromSave;
  std::vector<std::string> milestones;
};

// Names the case in test listings instead of dumping the struct's bytes.
void PrintTo(const Branch& b, std::ostream* os) {
  *os << "choice " << b.choice << ", battles lost 0x" << std::hex << b.losses << std::dec;
  if (b.continueFromSave) *os << ", continued from save " << b.continueFromSave;
}

class SampleStory : public ::testing::TestWithParam<Branch> {};

TEST_P(SampleStory, ReachesRollsInterludesBattlesAndEnd) {
  const Branch& b = GetParam();
  StoryRun run(b.choice, b.losses, b.continueFromSave);
  EXPECT_EQ(run.faults, std::vector<std::string>{});
  EXPECT_EQ(run.milestones, b.milestones);
}

const std::vector<std::string> kStart = {"roll op.sin"};
const std::vector<std::string> kEnd = {"roll ed.sin"};

INSTANTIATE_TEST_SUITE_P(
    Branches, SampleStory,
    ::testing::Values(Branch{1, 0, 0, kStart + chapters(1) + kEnd},      // every battle won
                      Branch{2, 0x1F, 0, kStart + chapters(1) + kEnd},   // every battle lost
                      Branch{3, 0x0A, 0, kStart + chapters(1) + kEnd},   // second and fourth lost
                      Branch{4, 0x15, 0, kStart + chapters(1) + kEnd},   // first, third, last lost
                      // A game continued from each save: the story goes on from that chapter's
                      // repair with every macro defined again.
                      Branch{1, 0, 1, kStart + std::vector<std::string>{"repair", "save 1", "load"} + chapters(1) + kEnd},
                      Branch{2, 0x02, 2, kStart + first(chapters(1), 5) + std::vector<std::string>{"load"} + chapters(2) + kEnd},
                      Branch{1, 0x04, 3, kStart + first(chapters(1), 8) + std::vector<std::string>{"load"} + chapters(3) + kEnd},
                      Branch{2, 0x10, 5, kStart + first(chapters(1), 14) + std::vector<std::string>{"load"} + chapters(5) + kEnd}));

TEST(SampleStory, ChoicesChangeTheFleet) {
  StoryRun attack(1, 0);  // stand and fight; stronger main guns first
  EXPECT_EQ(attack.fleet().weapons[0].attack, 120);
  EXPECT_EQ(attack.fleet().storyVars[0], 1);
  EXPECT_EQ(attack.fleet().storyVars[3], 1) << "the freighter was rescued";
  EXPECT_EQ(attack.fleet().weapons[5].attack, 700) << "its parts make the cannon stronger";
  StoryRun scout(2, 0);  // scout first (+5 evasion); more armour, twice
  EXPECT_EQ(scout.fleet().evasion, 10);
  EXPECT_EQ(scout.fleet().armour, 50 + 10 + 20);
  EXPECT_EQ(scout.fleet().storyVars[1], 2);
  EXPECT_EQ(scout.fleet().storyVars[3], 2) << "the supply ship was chased at once";
  EXPECT_EQ(scout.fleet().weapons[5].attack, 500) << "no parts for the cannon";
}

TEST(SampleStory, EverySpeakerHasAPortraitOfTheirOwn) {
  std::map<std::string, std::string> seen;
  for (int choice : {1, 2}) {
    StoryRun run(choice, choice == 1 ? 0u : 0x1Fu);
    EXPECT_EQ(run.faults, std::vector<std::string>{});
    seen.insert(run.portraits.begin(), run.portraits.end());
  }
  std::set<std::string> files;
  for (const auto& [speaker, file] : seen) EXPECT_TRUE(files.insert(file).second) << file << " shows two speakers";
  EXPECT_GE(seen.size(), 7u) << "the crew, the admiral, the mechanic and the enemy commander";
}

TEST(SampleStory, AReloadedInterludeDoesNotStackUpgrades) {
  StoryRun straight(1, 0);
  StoryRun reloaded(1, 0, 3);
  EXPECT_EQ(reloaded.fleet().weapons[0].attack, straight.fleet().weapons[0].attack);
  EXPECT_EQ(reloaded.fleet().escortAttack, straight.fleet().escortAttack);
  EXPECT_EQ(reloaded.fleet().weapons[5].attack, straight.fleet().weapons[5].attack);
}

}  // namespace
}  // namespace orvane::testing
