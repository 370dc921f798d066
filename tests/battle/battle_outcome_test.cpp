/*
 * Checks how BattleMap decides a battle's end, hands the turn to one side and empties itself. The
 * outcome tests set the rules and the units' gone flags directly, then call checkOutcome, so no
 * turns are played. Slots 0 to 3 belong to the player and enemies start at slot 4, a split on
 * which the expected results rest.
 */
#include <gtest/gtest.h>

#include "battle/battle_map.h"
#include "battle_setup.h"

namespace orvane {
namespace {

using testing::placeUnit;

TEST(BattleOutcome, EndCheckInOrder) {
  // winNumber counts enemies from slot 4: 0 names slot 4, 1 names slot 5. A turn limit of 3 is met
  // in turn 4, not in turn 3. Where several endings apply, no enemies left comes before a lost
  // flagship, and a win before a loss.
  struct Case {
    const char* what;
    int winRule, winNumber, loseRule, loseNumber, turn;
    bool flagshipGone, enemy4Gone, allEnemiesGone;
    BattleOutcome outcome;
  } cases[] = {
      {"battle goes on", 0, 0, 0, 0, 1, false, false, false, BattleOutcome::None},
      {"no enemies left", 0, 0, 0, 0, 1, true, true, true, BattleOutcome::VictoryNoEnemies},
      {"named enemy destroyed", 1, 0, 0, 0, 1, false, true, false, BattleOutcome::Victory},
      {"named enemy alive", 1, 1, 0, 0, 1, false, true, false, BattleOutcome::None},
      {"winNumber names no slot", 1, 26, 0, 0, 1, false, false, false, BattleOutcome::None},
      {"negative winNumber", 1, -1, 0, 0, 1, false, false, false, BattleOutcome::None},
      {"turn limit won", 2, 3, 0, 0, 4, false, false, false, BattleOutcome::Victory},
      {"turn limit not yet", 2, 3, 0, 0, 3, false, false, false, BattleOutcome::None},
      {"win before loss", 2, 3, 2, 3, 4, true, false, false, BattleOutcome::Victory},
      {"flagship lost", 0, 0, 0, 0, 1, true, false, false, BattleOutcome::Defeat},
      {"empty F2 counts as lost", 0, 0, 1, 2, 1, false, false, false, BattleOutcome::Defeat},
      {"F1 present", 0, 0, 1, 1, 1, false, false, false, BattleOutcome::None},
      {"loseNumber names no slot", 0, 0, 1, 30, 1, false, false, false, BattleOutcome::None},
      {"turn limit lost", 0, 0, 2, 5, 6, false, false, false, BattleOutcome::Defeat},
  };
  for (const Case& c : cases) {
    BattleMap map;
    // Slots 2 and 3 stay empty, which lets the "empty F2" case lose with loseNumber 2.
    placeUnit(map, 0, {0, 0});
    placeUnit(map, 1, {0, 1});
    placeUnit(map, 4, {5, 5});
    placeUnit(map, 5, {6, 6});
    map.winRule = c.winRule;
    map.winNumber = c.winNumber;
    map.loseRule = c.loseRule;
    map.loseNumber = c.loseNumber;
    map.turn = c.turn;
    map.units[0].gone = c.flagshipGone;
    map.units[4].gone = c.enemy4Gone || c.allEnemiesGone;
    map.units[5].gone = c.allEnemiesGone;
    EXPECT_EQ(map.checkOutcome(), c.outcome) << c.what;
  }
}

TEST(BattleOutcome, BattleWithoutAnyUnitsIsWon) {
  BattleMap map;
  EXPECT_EQ(map.checkOutcome(), BattleOutcome::VictoryNoEnemies);
}

TEST(BattleOutcome, BeginPhaseLetsOneSideAct) {
  BattleMap map;
  placeUnit(map, 0, {1, 1}).actState = 2;
  placeUnit(map, 4, {5, 5});
  // Home is moved away from the unit's x of 5, so a phase that copies the position shows as 5 and
  // one that leaves it alone as 0.
  map.units[4].homeX = 0;
  map.beginPhase(false);
  EXPECT_EQ(map.units[0].actState, 2);
  EXPECT_EQ(map.units[2].actState, 2);  // empty
  EXPECT_EQ(map.units[4].actState, 0);
  EXPECT_EQ(map.units[4].homeX, 0);  // a unit that may act keeps its home cell
  // Now the enemy is the side that waits: its actState becomes 2 and its home cell is set to where
  // it stands.
  map.beginPhase(true);
  EXPECT_EQ(map.units[0].actState, 0);
  EXPECT_EQ(map.units[4].actState, 2);
  EXPECT_EQ(map.units[4].homeX, 5);
}

TEST(BattleMapReset, EmptiesTheBattle) {
  BattleMap map;
  placeUnit(map, 4, {5, 5});
  map.viewX = 100;
  map.turn = 9;
  map.moverIndex = 4;
  map.cells[3][3] = kInSight;
  map.winRule = 2;
  // The defaults are not all zero: the turn restarts at 1 and the unit indexes at -1.
  map.reset();
  EXPECT_EQ(map.unitCount, 0);
  EXPECT_EQ(map.units[4].gone, 1);
  EXPECT_EQ(map.viewX, 0);
  EXPECT_EQ(map.turn, 1);
  EXPECT_EQ(map.moverIndex, -1);
  EXPECT_EQ(map.actingUnit, -1);
  EXPECT_EQ(map.cellFlags({3, 3}), 0);
  EXPECT_EQ(map.winRule, 2);  // rules stay until a map file sets them
}

}  // namespace
}  // namespace orvane
