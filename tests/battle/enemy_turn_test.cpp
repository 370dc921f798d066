/*
 * Checks what an enemy does with its step: attack, move or end its action, and where a move takes
 * it. The tests set up a small map slot by slot, player ships in slots 0 to 3 and enemies from 4,
 * then call approach or takeEnemyStep. Those calls only start a move, so finishMove plays it to
 * the end before the test goes on. actState runs from 0 (still to act) to 1 after a move that an
 * attack may follow, and to 2 once the unit is done.
 */
#include "battle/enemy_turn.h"

#include <gtest/gtest.h>

#include "battle/battle_map.h"
#include "battle_setup.h"

namespace orvane {
namespace {

using testing::placeUnit;

// stepMove sets moverIndex below 0 on arrival, which ends the loop; with no move under way this
// returns at once.
void finishMove(BattleMap& map) {
  while (map.moverIndex >= 0) map.stepMove();
}

// An enemy with the given move and weapon range, AI mode, ready for the enemy's phase.
Unit& placeEnemy(BattleMap& map, int slot, Cell cell, int move, int range, int aiMode) {
  Unit& u = placeUnit(map, slot, cell, move, 1, range);
  u.aiMode = aiMode;
  u.actState = 0;
  return u;
}

class EnemyTurn : public ::testing::Test {
 protected:
  // Hidden so that a slot the test leaves unplaced cannot be picked as a target or block a cell.
  EnemyTurn() { testing::hideEmptyPlayerSlots(map); }
  BattleMap map;
};

// In the first row, move 2 from 0,0 reaches 0,2, 1,1 and 2,0, all 4 away from 3,3; column order
// meets 0,2 first. In the fifth, 2,3 and 3,2 are both 5 away from 0,0, and column 2 comes before
// column 3.
TEST_F(EnemyTurn, ApproachExamples) {
  struct Case {
    Cell start, target;
    int move;
    Cell end;
  } cases[] = {
      {{0, 0}, {3, 3}, 2, {0, 2}},    // equals: farthest from the start, first in column order
      {{5, 5}, {5, 9}, 2, {5, 7}},
      {{5, 5}, {5, 6}, 4, {5, 6}},    // a free target cell is the nearest of all
      {{9, 9}, {2, 9}, 3, {6, 9}},
      {{3, 3}, {0, 0}, 1, {2, 3}},    // towards smaller numbers: columns still run upwards
      {{4, 4}, {7, 1}, 0, {4, 4}},
  };
  for (const Case& c : cases) {
    BattleMap m;
    testing::hideEmptyPlayerSlots(m);
    placeEnemy(m, 4, c.start, c.move, 1, 0);
    approach(m, 4, c.target, c.move);
    finishMove(m);
    EXPECT_EQ(BattleMap::cellOf(m.units[4]), c.end)
        << c.start.x << "," << c.start.y << " -> " << c.target.x << "," << c.target.y;
  }
}

// 5,7 would be the nearest cell within move 2 but is taken. Of the rest, 5,6 is 3 away from the
// target, while 4,6 and 6,6 are 4 away.
TEST_F(EnemyTurn, ApproachAvoidsUnitsThePlayerSees) {
  placeUnit(map, 0, {5, 9}, 3, 20);
  placeUnit(map, 1, {5, 7}, 3, 20);
  placeEnemy(map, 4, {5, 5}, 2, 1, 0);
  approach(map, 4, {5, 9}, 2);
  finishMove(map);
  EXPECT_EQ(BattleMap::cellOf(map.units[4]), (Cell{5, 6}));
}

// Slot 5 stands 22 cells from a flagship with sight 2, so its cell counts as free and slot 4 ends
// on top of it.
TEST_F(EnemyTurn, UnitsOutOfSightDoNotBlock) {
  placeUnit(map, 0, {5, 29}, 3, 2);
  placeEnemy(map, 5, {5, 7}, 1, 1, 2);  // out of the flagship's sight
  placeEnemy(map, 4, {5, 5}, 2, 1, 0);
  approach(map, 4, {5, 29}, 2);
  finishMove(map);
  EXPECT_EQ(BattleMap::cellOf(map.units[4]), (Cell{5, 7}));
}

TEST_F(EnemyTurn, StackedEnemyNeverMovesOntoAnotherUnit) {
  // Two enemies on one cell: the lower slot holds it, so the upper one's own cell is taken.
  placeUnit(map, 0, {5, 9}, 3, 30);
  placeEnemy(map, 4, {5, 5}, 0, 1, 2);
  placeEnemy(map, 5, {5, 5}, 0, 1, 0);
  // With move 0 the own cell is the only one in reach, and slot 4 holds it, so the enemy must
  // simply stay.
  approach(map, 5, {5, 9}, 0);
  finishMove(map);
  EXPECT_EQ(BattleMap::cellOf(map.units[5]), (Cell{5, 5}));
}

TEST_F(EnemyTurn, HoldingEnemyAttacksFirstShipInSlotOrder) {
  placeUnit(map, 0, {5, 8});
  placeUnit(map, 2, {5, 6});  // nearer, but the flagship comes first
  placeEnemy(map, 4, {5, 5}, 3, 3, 2);
  const EnemyStepResult r = takeEnemyStep(map, 4);
  EXPECT_EQ(r.action, EnemyAction::Attack);
  EXPECT_EQ(r.target, 0);
  EXPECT_EQ(map.actingUnit, 4);
  EXPECT_EQ(map.targetUnit, 0);
  EXPECT_EQ(map.units[4].actState, 2);
}

// The flagship is 6 away, which is move 3 plus range 3. An enemy in mode 1 would close in from
// here; mode 2 ends its action instead.
TEST_F(EnemyTurn, HoldingEnemyNeverMoves) {
  placeUnit(map, 0, {5, 7});
  placeEnemy(map, 4, {5, 1}, 3, 3, 2);
  EXPECT_EQ(takeEnemyStep(map, 4).action, EnemyAction::Done);
  EXPECT_EQ(map.moverIndex, -1);
  EXPECT_EQ(BattleMap::cellOf(map.units[4]), (Cell{5, 1}));
  EXPECT_EQ(map.units[4].actState, 2);
}

TEST_F(EnemyTurn, EngagingEnemyMovesThenAttacks) {
  placeUnit(map, 0, {15, 15});
  placeUnit(map, 3, {5, 10});
  placeEnemy(map, 4, {5, 5}, 3, 2, 1);  // reach 5: F3 at distance 5
  EXPECT_EQ(takeEnemyStep(map, 4).action, EnemyAction::Move);
  EXPECT_EQ(map.units[4].actState, 1);
  // The second step depends on the new cell: 5,8 is 2 away from F3, just inside range 2.
  finishMove(map);
  EXPECT_EQ(BattleMap::cellOf(map.units[4]), (Cell{5, 8}));
  const EnemyStepResult r = takeEnemyStep(map, 4);
  EXPECT_EQ(r.action, EnemyAction::Attack);
  EXPECT_EQ(r.target, 3);
}

// The target is still within move plus range (5), but actState 1 means the move is spent, so no
// second one starts.
TEST_F(EnemyTurn, MovedEnemyOutOfRangeEndsItsAction) {
  placeUnit(map, 0, {5, 10});
  placeEnemy(map, 4, {5, 5}, 3, 2, 1).actState = 1;
  EXPECT_EQ(takeEnemyStep(map, 4).action, EnemyAction::Done);
  EXPECT_EQ(map.units[4].actState, 2);
}

TEST_F(EnemyTurn, WaitingEnemyStaysWhenNothingIsWithinReach) {
  placeUnit(map, 0, {5, 20});
  placeEnemy(map, 4, {5, 5}, 3, 2, 1);
  EXPECT_EQ(takeEnemyStep(map, 4).action, EnemyAction::Done);
  EXPECT_EQ(map.moverIndex, -1);
  EXPECT_EQ(map.units[4].actState, 2);
}

TEST_F(EnemyTurn, AdvancingEnemyClosesOnTheFlagshipWithoutAttacking) {
  placeUnit(map, 0, {5, 20});
  placeUnit(map, 1, {15, 5});
  Unit& enemy = placeEnemy(map, 4, {5, 5}, 3, 2, -1);  // below 0 acts like 0
  EXPECT_EQ(takeEnemyStep(map, 4).action, EnemyAction::Move);
  // The action is over as soon as the move starts, unlike in mode 1, where actState 1 leaves room
  // for an attack.
  EXPECT_EQ(enemy.actState, 2);
  EXPECT_EQ(enemy.homeX, 5);
  EXPECT_EQ(enemy.homeY, 5);
  finishMove(map);
  EXPECT_EQ(BattleMap::cellOf(enemy), (Cell{5, 8}));
  EXPECT_EQ(firstWaitingEnemy(map), -1);
}

TEST_F(EnemyTurn, EnemiesActInSlotOrder) {
  placeUnit(map, 0, {5, 5});
  placeEnemy(map, 4, {5, 6}, 1, 1, 2);
  placeEnemy(map, 5, {6, 5}, 1, 1, 2);
  EXPECT_EQ(firstWaitingEnemy(map), 4);
  takeEnemyStep(map, 4);
  EXPECT_EQ(firstWaitingEnemy(map), 5);
  takeEnemyStep(map, 5);
  EXPECT_EQ(firstWaitingEnemy(map), -1);
}

}  // namespace
}  // namespace orvane
