// The bundled sample campaign played by the program as a player would: through the opening,
// the interludes and the whole first battle (both sides attacking, an escort lost, the vanguard
// sunk on turn 4) and back into the story, which reports the score the battle gave.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/game_program.h"
#include "gamepad/pad_controls.h"
#include "../support/scratch_folder.h"
#include "battle_data.h"

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kStory = 2;
constexpr int kBattle = 3;
constexpr int kAttackScene = 4;

// Slots of MAP1.DAT: the flagship, escorts K and E, then the enemies in file order.
constexpr int kEscortK = 1;
constexpr int kEscortE = 2;
constexpr int kVanguard = 4;
constexpr int kAttackerWest = 5;
constexpr int kAttackerEast = 6;
constexpr int kSatellite = 7;
constexpr int kFighter = 8;

class SampleFirstBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(ORVANE_GAMEDATA_DIR) / "MAP" / "MAP1.DAT")) << "sample data not built";
  }

  int run(const std::string& replay) {
    return runGameReplay(root_ / "replay.txt", replay + "close\n", ORVANE_GAMEDATA_DIR, root_ / "save",
                         root_ / "stderr.txt");
  }
  std::string stateAt(const std::string& name) {
    stateNames_.push_back(name);
    return "state " + (root_ / (prefix_ + name + ".json")).string() + "\n";
  }
  json state(const std::string& name) { return readStateFile(root_ / (prefix_ + name + ".json")); }
  std::string firstBattleReplay();
  std::vector<json> menusBeforeClicks(const std::string& replay);
  std::string errors() {
    std::ifstream in(root_ / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ScratchFolder scratch_{"orvane_sample_battle"};
  std::string prefix_;                   // before each state file's name
  std::vector<std::string> stateNames_;  // every state the replay writes, in order
  const fs::path root_ = scratch_.path();
};

std::string wait(int ms) { return "wait " + std::to_string(ms) + "\n"; }
// A ship stays where it stands or moves, and the move is played out.
std::string moveShip(int column, int row, int toColumn, int toRow) {
  return clickCell(column, row) + acknowledge() + clickCell(toColumn, toRow) + wait(20);
}
// The gauge started, stopped after `first` ms and again `second` ms later.
std::string timedStops(int first, int second) {
  return acknowledge() + wait(first) + acknowledge() + wait(second) + acknowledge();
}
// An enemy's attack taken without defending: the gauge stopped at 0 twice, then acknowledged.
std::string undefended() { return acknowledge() + acknowledge() + acknowledge() + acknowledge() + wait(50); }

// Ctrl runs the story scenes on to their next choice.
std::string fastForward() { return "keydown ctrl\nwait 50\nkeyup ctrl\n"; }

// The whole first battle as the mouse and the keys play it, with the state written at each
// checkpoint (see the test below for what each shows).
std::string SampleFirstBattle::firstBattleReplay() {
  std::string replay =
      // Logo, new game, the opening roll (ten seconds), then the story up to its first choice:
      // scout first.
      wait(1000) + "click 370 340\n" + wait(10500) + fastForward() + "click 150 102\n" + fastForward() +
      // Repair: the main guns (+20). Conversation: "stay alive", which saves to slot 1.
      "click 150 74\n" + fastForward() + "click 150 102\n" + fastForward() + stateAt("entered");

  // Turn 1. The flagship moves up and stands by; escort E moves in and hits the satellite
  // (accuracy 20 against evasion 10: 25 ms a unit; stops at 60, then at 2, a critical hit).
  replay += acknowledge() + moveShip(6, 3, 6, 6) + clickItem(3);
  replay += moveShip(8, 4, 10, 7) + clickItem(1) + acknowledge() + clickCell(12, 9) + clickItem(1) +
            stateAt("escortScene") + timedStops(1500, 1450) + stateAt("escortHit") + acknowledge();
  replay += moveShip(4, 4, 4, 8) + clickItem(3) + wait(50) + stateAt("enemyScene");
  // The west attacker strikes escort K, who defends perfectly: first stop at 95 (22 ms a unit),
  // the second at 2, inside the critical zone.
  replay += timedStops(2090, 2046) + stateAt("defended") + acknowledge() + wait(50);
  // The east attacker and the satellite hit escort E, the fighter escort K.
  replay += undefended() + undefended() + undefended() + stateAt("turn2");

  // Turn 2. The flagship's main gun sinks the west attacker (15 ms a unit: 100, then 3);
  // the escorts hit the fighter and the east attacker without sinking them.
  replay += acknowledge() + moveShip(6, 6, 6, 6) + clickItem(1) + clickItem(1) + acknowledge() +
            clickCell(3, 8) + clickItem(1) + timedStops(1500, 1455) + acknowledge() + stateAt("sunk") +
            acknowledge();
  replay += moveShip(4, 8, 4, 8) + clickItem(1) + acknowledge() + clickCell(4, 9) + clickItem(1) +
            timedStops(2000, 1940) + acknowledge();
  replay += moveShip(10, 7, 10, 7) + clickItem(1) + acknowledge() + clickCell(10, 8) + clickItem(1) +
            timedStops(1800, 1746) + acknowledge() + wait(50);
  // The enemies' turn: escort E falls to the satellite's second shot.
  replay += acknowledge() + acknowledge() + acknowledge() + acknowledge() + wait(50) + acknowledge() +
            acknowledge() + acknowledge() + acknowledge() + stateAt("escortLost") + acknowledge() + wait(50) +
            undefended() + stateAt("turn3");

  // Turn 3. Escort K sinks the fighter, the flagship the east attacker; the enemies left do not
  // reach them.
  replay += acknowledge() + moveShip(4, 8, 4, 8) + clickItem(1) + acknowledge() + clickCell(4, 9) +
            clickItem(1) + timedStops(2000, 1940) + acknowledge() + acknowledge();
  replay += moveShip(6, 6, 6, 9) + clickItem(1) + clickItem(1) + acknowledge() + clickCell(10, 8) +
            clickItem(1) + timedStops(1500, 1455) + acknowledge() + acknowledge();
  replay += wait(50) + stateAt("turn4");

  // Turn 4. The view is scrolled five rows down to find the vanguard; the flagship closes in
  // and its main gun (20 ms a unit: 75, then 3) sinks it, which wins the battle.
  replay += acknowledge();
  for (int i = 0; i < 10; ++i) replay += "key down\n";
  constexpr int kRowsScrolled = 5;
  replay += moveShip(6, 9 - kRowsScrolled, 7, 11 - kRowsScrolled) + clickItem(1) + clickItem(1) + acknowledge() +
            clickCell(7, 16 - kRowsScrolled) + clickItem(1) + timedStops(1500, 1455) + acknowledge() +
            stateAt("vanguardSunk") + acknowledge() + stateAt("story") + acknowledge() + stateAt("storyOn");

  return replay;
}

TEST_F(SampleFirstBattle, SinkingTheVanguardOnTurnFourWinsAndTheStoryGoesOn) {
  const std::string replay = firstBattleReplay();
  ASSERT_EQ(run(replay), 0);
  EXPECT_EQ(errors(), "") << "the sample data gives no warnings";

  const json entered = state("entered");
  EXPECT_EQ(entered["state"], kBattle);
  EXPECT_EQ(entered["mapNumber"], 1);
  EXPECT_EQ(entered["music"], "MUSIC\\battle.mid");
  EXPECT_EQ(entered["message"], utf8(turnMessage(1)));
  EXPECT_EQ(entered["battle"]["unitCount"], 10);  // with the practice target, left alone here
  EXPECT_EQ(entered["battle"]["background"], "field1.bmp");
  EXPECT_EQ(entered["fleet"]["weapons"][0]["attack"], 120) << "the repair's choice reaches the battle";
  EXPECT_TRUE(fs::exists(root_ / "save" / "SAVE1.DAT"));

  const json escortScene = state("escortScene");
  EXPECT_EQ(escortScene["state"], kAttackScene);
  EXPECT_EQ(escortScene["battle"]["actingUnit"], kEscortE);
  EXPECT_EQ(escortScene["battle"]["targetUnit"], kSatellite);
  // 60 of 40 attack doubled, less 20 armour.
  const json escortHit = state("escortHit");
  EXPECT_EQ(escortHit["attackGauge"]["firstStop"], 60);
  EXPECT_EQ(escortHit["battle"]["units"][kSatellite]["durability"], 120 - 28);
  EXPECT_EQ(escortHit["message"], quote(kEscortE, 0, 1));

  const json enemyScene = state("enemyScene");
  EXPECT_EQ(enemyScene["state"], kAttackScene);
  EXPECT_EQ(enemyScene["battle"]["playerPhase"], false);
  EXPECT_EQ(enemyScene["battle"]["actingUnit"], kAttackerWest);
  EXPECT_EQ(enemyScene["battle"]["targetUnit"], kEscortK);
  const json defended = state("defended");
  EXPECT_EQ(defended["battle"]["units"][kEscortK]["durability"], 100 - 1);
  EXPECT_EQ(defended["message"], quote(kEscortK, 1, 1));

  const json turn2 = state("turn2");
  EXPECT_EQ(turn2["state"], kBattle);
  EXPECT_EQ(turn2["battle"]["turn"], 2);
  EXPECT_EQ(turn2["battle"]["playerPhase"], true);
  EXPECT_EQ(turn2["battle"]["units"][kEscortK]["durability"], 99 - 35);
  EXPECT_EQ(turn2["battle"]["units"][kEscortE]["durability"], 120 - 40 - 35);

  const json sunk = state("sunk");
  EXPECT_EQ(sunk["battle"]["units"][kAttackerWest]["gone"], 1);
  EXPECT_EQ(sunk["fleet"]["score"], 100);

  const json escortLost = state("escortLost");
  EXPECT_EQ(escortLost["battle"]["units"][kEscortE]["gone"], 1);
  EXPECT_EQ(escortLost["fleet"]["score"], 100 - 300);
  EXPECT_EQ(state("turn3")["battle"]["turn"], 3);

  const json turn4 = state("turn4");
  EXPECT_EQ(turn4["battle"]["turn"], 4);
  EXPECT_EQ(turn4["battle"]["units"][kFighter]["gone"], 1);
  EXPECT_EQ(turn4["battle"]["units"][kAttackerEast]["gone"], 1);

  const json vanguardSunk = state("vanguardSunk");
  EXPECT_EQ(vanguardSunk["state"], kAttackScene);
  EXPECT_EQ(vanguardSunk["battle"]["units"][kVanguard]["gone"], 1);

  // Victory: the map's 1000 points on top of what the battle scored, the flagship unhurt.
  const json story = state("story");
  EXPECT_EQ(story["state"], kStory);
  EXPECT_EQ(story["fleet"]["lastBattleLost"], 0);
  EXPECT_EQ(story["fleet"]["score"], 100 - 300 + 80 + 100 + 300 + 1000);
  EXPECT_EQ(story["music"], "MUSIC\\story.mid");
  EXPECT_EQ(story["message"], "Toth:敌人的先锋部队被击退了。这一战是我们赢了！目前战绩1280分。");
  // The next click shows the next line of the story, not a line lost on the way.
  EXPECT_EQ(state("storyOn")["message"], "Halden:这里是边境舰队司令部，Halden。Orvane号，听得到吗？");
}

// The open menu's items as the d-pad steps through them: none for no menu (null) or an empty one.
std::vector<PadRect> menuItems(const json& menu) {
  std::vector<PadRect> items;
  if (menu.is_null()) return items;
  const int height = menu["itemHeight"];
  for (std::size_t i = 0; i < menu["items"].size(); ++i) {
    items.push_back({menu["x"], menu["y"].get<int>() + static_cast<int>(i) * height + 1,
                     menu["width"], height});
  }
  return items;
}

// The same replay with each click on a menu's item moved to the item's centre, where the d-pad
// lands on it: the same item is chosen. `menus` as for PadTranslation.
std::string centredMenuClicks(const std::string& replay, const std::vector<json>& menus) {
  std::istringstream in(replay);
  std::string out;
  std::size_t clicks = 0;
  for (std::string line; std::getline(in, line);) {
    int x = 0;
    int y = 0;
    if (std::sscanf(line.c_str(), "click %d %d", &x, &y) == 2 && clicks < menus.size()) {
      for (const PadRect& item : menuItems(menus[clicks])) {
        if (!item.contains(x, y)) continue;
        line = "click " + std::to_string(item.centre().x) + " " + std::to_string(item.centre().y);
      }
      ++clicks;
    }
    out += line + "\n";
  }
  return out;
}

// The same play with a game controller alone: the d-pad brings the cursor to the multiple of
// eight pixels nearest each click, or, while a menu is open, steps through its items to the one
// clicked (the replay clicks items at their centres), and A clicks there (no time passes: every
// press lands when the click did, the gauge's three too); the right stick is the arrows, the
// right trigger Ctrl. Each click's target (a cell, a menu item, the map) is wider than the four
// pixels it can miss by. `menus` holds the game's activeMenu before each click, or null.
class PadTranslation {
 public:
  explicit PadTranslation(std::vector<json> menus) : menus_(std::move(menus)) {}

  std::string operator()(const std::string& mouseReplay) {
    std::istringstream in(mouseReplay);
    std::string line;
    std::string out;
    std::size_t clicks = 0;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string command;
      words >> command;
      if (command == "click") {
        int x = 0;
        int y = 0;
        words >> x >> y;
        const json menu = clicks < menus_.size() ? menus_[clicks] : json();
        ++clicks;
        const std::vector<PadRect> items = menuItems(menu);
        out += (items.empty() ? moveTo(x, y) : stepTo(items, x, y)) + "pad a\n";
      } else if (command == "key") {
        std::string key;
        words >> key;
        const std::string axis = key == "up" || key == "down" ? "righty" : "rightx";
        const std::string lean = key == "up" || key == "left" ? "-32768" : "32767";
        out += "padaxis " + axis + " " + lean + "\npadaxis " + axis + " 0\n";
      } else if (line == "keydown ctrl" || line == "keyup ctrl") {
        out += std::string("padaxis righttrigger ") + (line == "keydown ctrl" ? "32767" : "0") + "\n";
      } else {
        EXPECT_TRUE(command == "wait" || command == "state") << "not translated: " << line;
        // The pad's states are written beside the mouse's.
        const std::size_t mouse = line.rfind("mouse_");
        out += (command == "state" && mouse != std::string::npos ? line.substr(0, mouse) + "pad_" + line.substr(mouse + 6)
                                                                 : line) + "\n";
      }
    }
    EXPECT_EQ(clicks, menus_.size());
    return out;
  }

 private:
  std::string moveTo(int x, int y) {
    const int across = nearestSteps(x - x_);
    const int down = nearestSteps(y - y_);
    x_ += across * kPadStepPixels;
    y_ += down * kPadStepPixels;
    return presses(across, "dpleft", "dpright") + presses(down, "dpup", "dpdown");
  }
  // Through the open menu's items, as the d-pad steps, to the centre of the one at (x, y).
  std::string stepTo(const std::vector<PadRect>& items, int x, int y) {
    const auto target = std::find_if(items.begin(), items.end(),
                                     [&](const PadRect& r) { return r.contains(x, y); });
    if (target == items.end()) {
      ADD_FAILURE() << "a click at " << x << "," << y
                    << " outside the open menu: the d-pad cannot reach it";
      return {};
    }
    const PadPoint goal = target->centre();
    std::string out;
    for (int guard = 0; guard < 20 && PadPoint{x_, y_} != goal; ++guard) {
      const int dy = goal.y == y_ ? 0 : (goal.y > y_ ? 1 : -1);
      const int dx = dy != 0 ? 0 : (goal.x > x_ ? 1 : -1);
      const std::optional<PadRect> next = padMenuStep(items, {x_, y_}, dx, dy);
      if (!next) break;
      out +=
          presses(dy != 0 ? dy : dx, dy != 0 ? "dpup" : "dpleft", dy != 0 ? "dpdown" : "dpright");
      x_ = next->centre().x;
      y_ = next->centre().y;
    }
    EXPECT_EQ((PadPoint{x_, y_}), goal) << "the d-pad did not reach the item at " << x << "," << y;
    return out;
  }
  static int nearestSteps(int distance) {
    return (distance + (distance < 0 ? -kPadStepPixels / 2 : kPadStepPixels / 2)) / kPadStepPixels;
  }
  static std::string presses(int steps, const char* back, const char* forth) {
    std::string out;
    for (int i = 0; i < std::abs(steps); ++i) out += std::string("pad ") + (steps < 0 ? back : forth) + "\n";
    return out;
  }

  std::vector<json> menus_;
  int x_ = 0;  // where the pad's cursor is: it starts at the frame's corner
  int y_ = 0;
};

// The menu open before each click of a replay (null for none, or while the panels are
// hidden), read from a run of it that writes the state there.
std::vector<json> SampleFirstBattle::menusBeforeClicks(const std::string& replay) {
  std::istringstream in(replay);
  std::string probed;
  int clicks = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("click "))
      probed += "state " + (root_ / ("probe" + std::to_string(clicks++) + ".json")).string() + "\n";
    probed += line + "\n";
  }
  EXPECT_EQ(run(probed), 0);
  fs::remove_all(root_ / "save");
  std::vector<json> menus;
  for (int i = 0; i < clicks; ++i) {
    const json probe = readStateFile(root_ / ("probe" + std::to_string(i) + ".json"));
    menus.push_back(probe["panelsHidden"] == true ? json() : probe["activeMenu"]);
  }
  return menus;
}

TEST_F(SampleFirstBattle, APadAloneReachesTheSameStatesAsTheMouse) {
  // The mouse clicks menu items at their centres, where the d-pad lands.
  prefix_ = "mouse_";
  const std::string played = firstBattleReplay();
  const std::vector<json> menus = menusBeforeClicks(played);
  const std::string mouse = centredMenuClicks(played, menus);
  ASSERT_EQ(run(mouse), 0);
  fs::remove_all(root_ / "save");
  PadTranslation toPad(menus);
  const std::string pad = toPad(mouse);
  ASSERT_EQ(pad.find("click"), std::string::npos);
  prefix_ = "pad_";
  ASSERT_EQ(run(pad), 0);
  EXPECT_EQ(errors(), "");

  for (const std::string& name : stateNames_) {
    prefix_ = "mouse_";
    json byMouse = state(name);
    prefix_ = "pad_";
    json byPad = state(name);
    // The pad's cursor is drawn, within four pixels of the mouse's; the rest is the same.
    EXPECT_EQ(byMouse["cursor"], nullptr);
    EXPECT_EQ(byPad["cursor"], (json{{"x", byPad["cursorX"]}, {"y", byPad["cursorY"]}})) << name;
    EXPECT_LE(std::abs(byPad["cursorX"].get<int>() - byMouse["cursorX"].get<int>()), kPadStepPixels / 2);
    EXPECT_LE(std::abs(byPad["cursorY"].get<int>() - byMouse["cursorY"].get<int>()), kPadStepPixels / 2);
    for (json* s : {&byMouse, &byPad}) {
      for (const char* key : {"cursor", "cursorX", "cursorY"}) s->erase(key);
    }
    EXPECT_EQ(byPad, byMouse) << name << ": " << json::diff(byMouse, byPad).dump();
  }
}

}  // namespace
}  // namespace orvane::testing

namespace orvane::testing {
namespace {

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "not written: " << file;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bundled campaign.toml turns the battle HUD on: `screen` shows it over the battle and
// the "敌方攻击" cue over the enemy's attack, while `shot`, the game's own frame, is the one the
// same data without campaign.toml gives, whose `screen` is the frame as it was.
TEST_F(SampleFirstBattle, TheCampaignsDefaultsDrawTheHudOverTheFrameAlone) {
  // The same campaign without its campaign.toml: its folders, linked.
  const fs::path plain = root_ / "plain";
  fs::create_directories(plain);
  for (const char* folder : {"BMP", "MAP", "MUSIC", "SIN"}) {
    fs::create_directory_symlink(fs::path(ORVANE_GAMEDATA_DIR) / folder, plain / folder);
  }
  ASSERT_TRUE(fs::exists(fs::path(ORVANE_GAMEDATA_DIR) / "campaign.toml"));

  // The first battle up to the enemy's first attack, with pictures at its opening and there.
  const std::string full = firstBattleReplay();
  auto pictures = [&](const std::string& run, const std::string& at) {
    const fs::path dir = root_ / run;
    return "shot " + (dir / (at + "_shot.png")).string() + "\nscreen " +
           (dir / (at + "_screen.png")).string() + "\n";
  };
  auto replayFor = [&](const std::string& run) {
    std::string replay = full;
    for (const std::string at : {"entered", "enemyScene"}) {
      const std::string stateLine = "state " + (root_ / (at + ".json")).string() + "\n";
      const std::size_t where = replay.find(stateLine);
      EXPECT_NE(where, std::string::npos) << at;
      replay.insert(where + stateLine.size(), pictures(run, at));
      if (at == "enemyScene") replay.resize(where + stateLine.size() + pictures(run, at).size());
    }
    return replay;
  };
  for (const std::string run : {"bundled", "without"}) fs::create_directories(root_ / run);
  ASSERT_EQ(runGameReplay(root_ / "bundled.txt", replayFor("bundled") + "close\n",
                          ORVANE_GAMEDATA_DIR, root_ / "save1", root_ / "bundled_err.txt"),
            0);
  ASSERT_EQ(runGameReplay(root_ / "without.txt", replayFor("without") + "close\n", plain,
                          root_ / "save2", root_ / "without_err.txt"),
            0);
  EXPECT_EQ(state("enemyScene")["state"], kAttackScene);

  for (const std::string at : {"entered", "enemyScene"}) {
    SCOPED_TRACE(at);
    const std::string shot = fileBytes(root_ / "bundled" / (at + "_shot.png"));
    EXPECT_EQ(shot, fileBytes(root_ / "without" / (at + "_shot.png")))
        << "the game's frame is the same";
    EXPECT_NE(fileBytes(root_ / "bundled" / (at + "_screen.png")), shot)
        << "the HUD is drawn over it";
    EXPECT_EQ(fileBytes(root_ / "without" / (at + "_screen.png")), shot)
        << "nothing over the frame";
  }
}

}  // namespace
}  // namespace orvane::testing
