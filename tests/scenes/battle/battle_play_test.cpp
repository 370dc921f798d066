// Battles inside the test: the game on virtual time with the story and battle handlers,
// where the sounds, the drawn gauge and the map's flags can be looked at directly.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "battle_shell_fixture.h"
#include "shell/game_shell.h"
#include "shell/state_json.h"
#include "scenes/battle/attack_scene.h"
#include "scenes/battle/battle_scene.h"

namespace orvane::testing {
namespace {

using Sounds = std::vector<std::string>;

class BattlePlay : public BattleShell {
 protected:
  AttackGauge& attackGauge() {
    return dynamic_cast<AttackScene&>(*shell->scene(static_cast<int>(GameState::Attack))).gauge();
  }
  BattleScene& battleScene() {
    return dynamic_cast<BattleScene&>(*shell->scene(static_cast<int>(GameState::Battle)));
  }
  int openMenu() { return battleScene().openMenu(); }
  int battlePhase() { return stateJson(*shell)["battle"]["battlePhase"].get<int>(); }
  BattleMap& map() { return shell->game().battleMap; }
  const Unit& unit(int slot) { return shell->game().battleMap.units[static_cast<std::size_t>(slot)]; }
  std::string message() { return utf8(shell->game().messagePanel.text); }
  bool highlighted(int column, int row) {
    return (map().cellFlags(Cell{column, row}) & kHighlighted) != 0;
  }
  // A pixel of the last frame shown, as 0xRRGGBB.
  std::uint32_t shown(int x, int y) {
    SDL_Surface* frame = host().lastFrame();
    if (frame == nullptr) return 0xDEAD;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + 4 * x, 4);
    return pixel & 0xFFFFFF;
  }

};

constexpr std::string_view kGaugeStops = "click 300 500\n";

TEST_F(BattlePlay, ThePlayersHitIsDrawnOnTheGaugeAndExplodes) {
  start("ME=5,5\nENM=2,Foe,1000,10,3,5,4,1,20,30,40,5,70,5,7\n");
  play(acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) + clickItem(1) +
       clickItem(1) + acknowledge() + clickCell(5, 7) + clickItem(1));
  ASSERT_TRUE(shell->inState(GameState::Attack));
  EXPECT_EQ(audio().sounds, (Sounds{"fight.mid"}));

  // 18 ms a unit: after 900 ms the running gauge stands at 50, its marker at x 399.
  play(std::string(kGaugeStops) + "wait 900\n");
  ASSERT_EQ(attackGauge().gauge, 50);
  EXPECT_EQ(shown(399, 390), 0xFF0000u);
  EXPECT_EQ(shown(110, 390), 0x969600u);  // critical zone: 5 % of the bar
  EXPECT_EQ(shown(250, 390), 0x00FF00u);  // hit zone up to 30 %
  EXPECT_EQ(shown(650, 390), 0x00FFFFu);  // the rest
  EXPECT_EQ(shown(650, 365), 0x000000u);  // nothing above the bar

  // Stops at 50 and 5: a hit that is not critical (5 is not below 5).
  play(std::string(kGaugeStops) + "wait 810\n" + std::string(kGaugeStops));
  EXPECT_EQ(attackGauge().secondStop, 5);
  EXPECT_EQ(unit(4).durability, 1000 - 40);
  EXPECT_EQ(audio().sounds, (Sounds{"fight.mid", "bakuha1.wav"}));
  EXPECT_EQ(message(), quote(0, 0, 1));
  EXPECT_EQ(shown(399, 390), 0xFF0000u);  // first stop
  EXPECT_EQ(shown(130, 390), 0xFF0000u);  // second stop
  EXPECT_NE(shown(415, 390), 0xFF0000u);  // no running marker any more

  // Back on the map the flagship has acted, and so the enemy's phase begins.
  play("click 300 500\n");
  EXPECT_TRUE(shell->inState(GameState::Battle));
  EXPECT_EQ(battlePhase(), 1);
  EXPECT_FALSE(map().playerPhase);
  EXPECT_EQ(message(), utf8(kEnemyTurn));
}

// The attack scene enters and speaks its opening line before the battle clears the panels and
// the menu they share: in the attack scene the message panel holds no text after the player's
// confirmation (an enemy's attack keeps its line, as the lost-escort test shows).
TEST_F(BattlePlay, ThePlayersAttackOpensBeforeTheBattleClearsWhatTheyShare) {
  start("ME=5,5\nENM=2,Foe,1000,10,3,5,4,1,20,30,40,5,70,5,7\n");
  play(acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) + clickItem(1) +
       clickItem(1) + acknowledge() + clickCell(5, 7));
  ASSERT_EQ(shell->game().statusPanel.statusUnit, &unit(4));
  const int frames = host().framesShown();
  play(clickItem(1));
  ASSERT_TRUE(shell->inState(GameState::Attack));
  ASSERT_NE(quote(0, 0, 0), "") << "the opening line the scene spoke";
  EXPECT_EQ(message(), "");
  EXPECT_EQ(shell->game().statusPanel.statusUnit, nullptr);
  EXPECT_EQ(shell->game().activeMenu, nullptr);
  EXPECT_EQ(battlePhase(), 1);
  EXPECT_GT(host().framesShown(), frames) << "the scene drew itself";
}

TEST_F(BattlePlay, TheExplosionMarksOnlyAnEnemyHitThatWentThrough) {
  start("ME=5,5\nENM=2,Raider,300,10,3,5,4,3,20,30,40,5,70,5,7\n");
  const std::string enemyTurn = acknowledge() + "rclick 300 500\n" + clickItem(1) + "wait 1\n";
  // Defended: stops at 60 and 10 (13 ms a unit).
  play(enemyTurn + "click 300 500\nwait 780\nclick 300 500\nwait 650\nclick 300 500\n");
  EXPECT_EQ(unit(0).durability, 490);
  EXPECT_EQ(audio().sounds, (Sounds{"fight.mid"}));
  // Through: the second stop at once, at 60, outside the hit zone.
  play("click 300 500\nwait 2\n" + enemyTurn + "click 300 500\nwait 780\nclick 300 500\nclick 300 500\n");
  EXPECT_EQ(attackGauge().secondStop, 60);
  EXPECT_EQ(unit(0).durability, 450);
  EXPECT_EQ(message(), quote(0, 1, 2));
  EXPECT_EQ(audio().sounds, (Sounds{"fight.mid", "fight.mid", "bakuha1.wav"}));
  // Run out: no sound of its own.
  play("click 300 500\nwait 2\n" + enemyTurn + "click 300 500\nwait 3000\n");
  EXPECT_EQ(attackGauge().stopCount, 3);
  EXPECT_EQ(unit(0).durability, 410);
  EXPECT_EQ(audio().sounds, (Sounds{"fight.mid", "fight.mid", "bakuha1.wav", "fight.mid"}));
}

TEST_F(BattlePlay, AMoveRangeShowsAfterTheAcknowledgementAndOnlyFreeReachableCellsCount) {
  start("ME=5,5\nF1=6,5\nENM=2,Foe,1000,10,3,5,4,1,20,30,40,5,70,5,7\n");
  // The battle never hides its panels; a click after a scene hid them only brings them back.
  shell->game().panelsHidden = true;
  play(acknowledge());
  EXPECT_FALSE(shell->game().panelsHidden);
  EXPECT_EQ(battlePhase(), 4);

  play("keydown ctrl\n" + acknowledge() + clickCell(5, 5));
  EXPECT_FALSE(shell->game().ctrlHeld);
  EXPECT_EQ(message(), utf8(kChooseDestination));
  EXPECT_FALSE(highlighted(5, 8));
  play(acknowledge());
  EXPECT_EQ(battlePhase(), 2);
  EXPECT_TRUE(highlighted(5, 8));   // move 3
  EXPECT_FALSE(highlighted(5, 9));

  // Another ship, an enemy, a cell too far: nothing happens.
  play(clickCell(6, 5) + clickCell(5, 7) + clickCell(5, 9));
  EXPECT_EQ(battlePhase(), 2);
  EXPECT_EQ(shell->game().activeMenu, nullptr);
  EXPECT_EQ(unit(0).x, 5);

  play(clickCell(4, 4) + "wait 5\n");
  EXPECT_EQ(battlePhase(), 3);
  EXPECT_FALSE(highlighted(5, 8));
  EXPECT_EQ(unit(0).x, 4);
  EXPECT_EQ(unit(0).homeX, 5);

  // "取消" of the command menu sends the ship back to where it stood.
  play(clickItem(2) + "wait 5\n");
  EXPECT_EQ(battlePhase(), 1);
  EXPECT_EQ(openMenu(), 0);
  EXPECT_EQ(shell->game().activeMenu, nullptr);
  EXPECT_EQ(unit(0).x, 5);
  EXPECT_EQ(unit(0).y, 5);
  EXPECT_EQ(unit(0).actState, 0);
}

TEST_F(BattlePlay, CancellingStepsBackOneMenuAtATime) {
  start("ME=5,5\nF1=7,5\nENM=2,Foe,1000,10,3,5,4,1,20,30,40,5,70,8,7\n");
  // The flagship: a cancelled confirmation returns to the weapon menu.
  play(acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) + clickItem(1) +
       clickItem(1) + acknowledge() + clickCell(7, 5));
  EXPECT_EQ(battlePhase(), 5);  // a player ship is no target
  play(clickCell(8, 7) + "rclick 300 500\n");
  EXPECT_EQ(openMenu(), 2);
  EXPECT_EQ(shell->game().activeMenu, &battleScene().menu(2));
  EXPECT_EQ(battlePhase(), 3);
  play(clickItem(7));
  EXPECT_EQ(openMenu(), 1);
  play(clickItem(3));  // "结束": the flagship is done
  EXPECT_EQ(unit(0).actState, 2);

  // The escort: no weapon menu. Out of range until it has moved one cell.
  play(clickCell(7, 5) + acknowledge() + clickCell(8, 5) + "wait 5\n" + clickItem(1));
  EXPECT_EQ(openMenu(), 2);
  EXPECT_EQ(message(), utf8(kChooseTarget));
  // Cancelled while the target is chosen: the command menu is shown and takes the clicks.
  play("rclick 300 500\n");
  EXPECT_EQ(openMenu(), 1);
  EXPECT_EQ(shell->game().activeMenu, &battleScene().menu(1));
  EXPECT_EQ(battlePhase(), 3);
  EXPECT_EQ(message(), "");
  EXPECT_FALSE(highlighted(8, 6));

  play(clickItem(1) + acknowledge());
  EXPECT_TRUE(highlighted(8, 6));
  play(clickCell(8, 7));
  EXPECT_EQ(openMenu(), 3);
  EXPECT_EQ(shell->game().statusPanel.statusUnit, &unit(4));
  play("rclick 300 500\n");
  EXPECT_EQ(openMenu(), 1);
  EXPECT_EQ(shell->game().activeMenu, &battleScene().menu(1));

  // All the way out: the escort goes home.
  play("rclick 300 500\nwait 5\n");
  EXPECT_EQ(openMenu(), 0);
  EXPECT_EQ(battlePhase(), 1);
  EXPECT_EQ(unit(1).x, 7);
  EXPECT_EQ(shell->game().statusPanel.statusUnit, nullptr);
}

TEST_F(BattlePlay, ACancelledCannonShotGoesBackToTheCannonMenuAndKeepsTheCharge) {
  start("ME=5,5\nENM=2,Target,10000,0,3,5,4,0,30,30,40,5,70,5,9\n");
  // Charged in turn 1; in turn 2 the cannon is aimed at once.
  play(acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) + clickItem(1) +
       clickItem(6) + "wait 5\n" + acknowledge() + clickCell(5, 5) + clickItem(1) +
       acknowledge() + clickCell(5, 9));
  ASSERT_EQ(openMenu(), 5);
  play(clickItem(2));
  EXPECT_EQ(openMenu(), 4);
  EXPECT_EQ(shell->game().activeMenu, &battleScene().menu(4));
  EXPECT_EQ(battlePhase(), 3);
  play(clickItem(2));
  EXPECT_EQ(openMenu(), 0);
  EXPECT_EQ(battlePhase(), 1);
  EXPECT_EQ(unit(0).cannonCharge, 3);
  EXPECT_EQ(unit(0).actState, 0);
}

TEST_F(BattlePlay, EnemiesAreOnlyShownEvenBeforeTheyHaveActed) {
  start("ME=5,5\nENM=2,Foe,1000,10,3,5,4,1,20,30,40,5,70,5,7\n");
  // The turn is handed over; the enemy has not acted yet when it is clicked.
  play(acknowledge() + "rclick 300 500\n" + clickItem(1) + clickCell(5, 7));
  ASSERT_FALSE(map().playerPhase);
  ASSERT_EQ(unit(4).actState, 0);
  EXPECT_EQ(shell->game().statusPanel.statusUnit, &unit(4));
  EXPECT_EQ(openMenu(), 0);
  EXPECT_EQ(battlePhase(), 1);
  EXPECT_EQ(message(), utf8(kEnemyTurn));
}

TEST_F(BattlePlay, TheEnemysTurnCannotBeEndedByTheEndTurnMenu) {
  start("ME=5,5\nENM=2,Foe,1000,10,3,5,4,1,20,30,40,5,70,5,9\n");
  // The turn is handed over; before the enemy's first step the player right-clicks and
  // picks the first item where the end-turn menu would stand.
  play(acknowledge() + "rclick 300 500\n" + clickItem(1) + "rclick 300 500\n" + clickItem(1));
  ASSERT_FALSE(map().playerPhase);
  EXPECT_EQ(openMenu(), 0);
  EXPECT_EQ(shell->game().activeMenu, nullptr);
  EXPECT_EQ(unit(4).actState, 0);  // the enemy still has its turn
  EXPECT_EQ(message(), utf8(kEnemyTurn));
}

TEST_F(BattlePlay, ALostEscortCostsItsScoreAndLosesTheBattleByTheLoseRule) {
  start("LOSE=1\nLOSENUM=1\nME=2,2\nF1=8,5\nENM=2,Brute,300,10,3,5,4,2,20,30,1000,5,70,8,7\n");
  play(acknowledge() + "rclick 300 500\n" + clickItem(1) + "wait 1\n");
  ASSERT_TRUE(shell->inState(GameState::Attack));
  EXPECT_EQ(map().targetUnit, 1);
  EXPECT_EQ(message(), quote(1, 1, 0));
  play("click 300 500\nclick 300 500\nclick 300 500\n");
  EXPECT_LE(unit(1).durability, 0);
  play("click 300 500\n");
  EXPECT_TRUE(shell->inState(GameState::Attack));
  EXPECT_EQ(unit(1).gone, 1);
  EXPECT_EQ(shell->game().fleet.score, -300);
  EXPECT_EQ(message(), quote(1, 1, 3));
  play("click 300 500\n");
  EXPECT_TRUE(shell->inState(GameState::Story));
  EXPECT_EQ(shell->game().fleet.lastBattleLost, 1);
  EXPECT_EQ(shell->game().fleet.score, -300);
}

// Figures no map or save of the game's own holds: an enemy picture beyond the picture table,
// a flagship charge that names no menu. The battle goes on without them.
TEST_F(BattlePlay, FiguresOutsideTheTablesOpenNothingBeyondThem) {
  start("ME=5,5\nENM=2,Odd,1000,10,3,5,99,1,20,30,40,5,70,5,7\n");
  play(acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) + clickItem(1) +
       clickItem(1) + acknowledge() + clickCell(5, 7) + clickItem(1));
  ASSERT_TRUE(shell->inState(GameState::Attack));
  play("click 300 500\nclick 300 500\nclick 300 500\nclick 300 500\nwait 5\n");
  ASSERT_TRUE(shell->inState(GameState::Battle));
  EXPECT_EQ(unit(4).durability, 999);

  // Next turn, the flagship with a charge of 7: its first menu would be number 8.
  play(acknowledge());
  ASSERT_TRUE(map().playerPhase);
  map().units[0].cannonCharge = 7;
  play(clickCell(5, 5));
  EXPECT_EQ(openMenu(), 8);
  EXPECT_EQ(shell->game().activeMenu, nullptr);
  play(clickItem(1));
  EXPECT_EQ(shell->state(), static_cast<int>(GameState::Battle));
  EXPECT_EQ(openMenu(), 8);
  play("rclick 300 500\n");
  EXPECT_EQ(openMenu(), 0);
  EXPECT_EQ(battlePhase(), 1);
}

}  // namespace
}  // namespace orvane::testing
