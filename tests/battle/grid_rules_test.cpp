/*
 * Checks the grid arithmetic and the movement rules of BattleMap: distances, pixel to cell
 * conversion, sight flags, free cells, stepwise moves and range highlights. The grid has 20
 * columns and 30 rows, and cells is indexed column first. prepareMap sets the sight flags that
 * unitAt and canMoveTo are then tested against. startMove changes the unit's cell at once, while
 * moverX and moverY follow step by step until moverIndex falls below 0.
 */
#include <gtest/gtest.h>

#include "battle/battle_map.h"
#include "battle_setup.h"
#include "recording_canvas.h"

namespace orvane {
namespace {

using testing::hideEmptyPlayerSlots;
using testing::placeUnit;

// From 2,5 to 4,4 is 2 + 1 = 3 and counts as in range; 5,4 is 3 + 1 = 4 and does not. A negative
// range excludes even the own cell.
TEST(GridRules, RangeIsManhattanAndInclusive) {
  EXPECT_TRUE(inRange({2, 5}, {4, 4}, 3));
  EXPECT_FALSE(inRange({2, 5}, {5, 4}, 3));
  EXPECT_TRUE(inRange({2, 5}, {2, 5}, 0));
  EXPECT_FALSE(inRange({2, 5}, {2, 5}, -1));
  // The widest possible gap between two 32-bit columns is 4294967295, so the distance has to be
  // worked out in 64 bits.
  EXPECT_TRUE(inRange({-2147483647 - 1, 0}, {2147483647, 0}, 4294967295LL));
}

TEST(GridRules, CellAtFollowsTheScrolledView) {
  BattleMap map;
  EXPECT_EQ(map.cellAt(0, 0), (Cell{0, 0}));
  EXPECT_EQ(map.cellAt(39, 40), (Cell{0, 1}));
  map.viewX = 200;
  map.viewY = 600;
  // Cells are 40 pixels wide and high: (200 + 100) / 40 gives column 7, (600 + 0) / 40 gives row
  // 15.
  EXPECT_EQ(map.cellAt(100, 0), (Cell{7, 15}));
  map.viewX = 230;
  // 230 + 799 = 1029 gives column 25. cellAt does not clamp, so callers have to cope with cells
  // off the grid.
  EXPECT_EQ(map.cellAt(799, 599), (Cell{25, 29}));  // right of the view: off the grid
}

TEST(GridRules, CellsOffTheGridHoldNothingAndTouchNoFlags) {
  BattleMap map;
  // Move 30 makes 20,0 and 25,3 near enough, so it is the edge of the grid that refuses them and
  // not the distance.
  placeUnit(map, 0, {19, 0}, 30);
  placeUnit(map, 4, {25, 3});  // a map line may place a unit off the grid
  map.actingUnit = 0;
  map.prepareMap();
  const auto before = map.cells;
  for (Cell c : {Cell{25, 3}, Cell{20, 0}, Cell{-1, 0}, Cell{0, 30}, Cell{0, -1}}) {
    EXPECT_EQ(map.unitAt(c), -1);
    EXPECT_FALSE(map.canMoveTo(c));
    map.refreshSight(c);
    EXPECT_EQ(map.cellFlags(c), 0);
  }
  // Comparing the whole array catches a write that strayed into some other cell.
  EXPECT_EQ(map.cells, before);
}

TEST(GridRules, UnitAtFindsOnlyUnitsInSight) {
  BattleMap map;
  placeUnit(map, 0, {2, 2}, 3, 4);
  hideEmptyPlayerSlots(map);
  placeUnit(map, 4, {2, 8});  // distance 6: two beyond the flagship's sight
  map.prepareMap();
  EXPECT_EQ(map.unitAt({2, 2}), 0);
  EXPECT_EQ(map.unitAt({2, 8}), -1);
  EXPECT_EQ(map.unitAt({3, 3}), -1);

  // From 2,4 the enemy is exactly 4 away, and arriving there updates the sight flags without
  // another prepareMap.
  map.startMove(0, {2, 4});
  while (map.moverIndex >= 0) map.stepMove();
  EXPECT_EQ(map.unitAt({2, 8}), 4);
}

// 5,5 is 10 away from a flagship with sight 2 and loses both flags. 1,1 is exactly 2 away, so it
// gains the sight flag and keeps its highlight.
TEST(GridRules, RefreshSightClearsBothFlagsOutsideSight) {
  BattleMap map;
  placeUnit(map, 0, {0, 0}, 3, 2);
  hideEmptyPlayerSlots(map);
  map.cells[5][5] = kInSight | kHighlighted;
  map.cells[1][1] = kHighlighted;
  map.refreshSight({5, 5});
  map.refreshSight({1, 1});
  EXPECT_EQ(map.cellFlags({5, 5}), 0);
  EXPECT_EQ(map.cellFlags({1, 1}), kInSight | kHighlighted);
}

TEST(GridRules, CanMoveToFreeCellsWithinMove) {
  BattleMap map;
  placeUnit(map, 0, {2, 5}, 3);
  placeUnit(map, 1, {3, 5});
  map.actingUnit = 0;
  map.prepareMap();
  EXPECT_TRUE(map.canMoveTo({4, 4}));
  EXPECT_FALSE(map.canMoveTo({5, 4}));  // distance 4
  EXPECT_FALSE(map.canMoveTo({3, 5}));  // taken
  map.units[1].gone = 1;
  EXPECT_TRUE(map.canMoveTo({3, 5}));
  // With no acting unit there is no move allowance to measure, so even a cell near a ship is
  // refused.
  map.actingUnit = -1;
  EXPECT_FALSE(map.canMoveTo({2, 5}));
}

TEST(GridRules, MovePictureTravelsColumnsThenRows) {
  BattleMap map;
  testing::RecordingCanvas canvas;
  placeUnit(map, 0, {2, 5});
  map.prepareMap();
  // The canvas is attached after prepareMap, so calls[0] already belongs to the first step of the
  // move.
  map.canvas = &canvas;
  map.startMove(0, {4, 3});
  EXPECT_EQ(BattleMap::cellOf(map.units[0]), (Cell{4, 3}));  // the cell changes at once
  // startMove stores the cell being left as home; undoMove relies on it.
  EXPECT_EQ(map.units[0].homeX, 2);
  EXPECT_EQ(map.units[0].homeY, 5);

  std::vector<Cell> shown;
  while (map.moverIndex >= 0) {
    map.stepMove();
    shown.push_back({map.moverX, map.moverY});
  }
  EXPECT_EQ(shown, (std::vector<Cell>{{3, 5}, {4, 5}, {4, 4}, {4, 3}}));
  // Each step repaints the cell it left and draws the ship on the next one.
  EXPECT_EQ(canvas.calls[0], "restore 2,5");
  EXPECT_EQ(canvas.calls[1], "outline 2,5 0");
  EXPECT_EQ(canvas.calls[2], "sprite 3,5 pic 0 frame 1");
  EXPECT_EQ(canvas.calls.back(), "sprite 4,3 pic 0 frame 1");
}

// There is no distance to cover here, so the first step must already count as the arrival, or
// loops waiting on moverIndex would not end.
TEST(GridRules, MoveToOwnCellEndsAtFirstStep) {
  BattleMap map;
  placeUnit(map, 0, {2, 5});
  map.startMove(0, {2, 5});
  map.stepMove();
  EXPECT_EQ(map.moverIndex, -1);
  EXPECT_EQ(BattleMap::cellOf(map.units[0]), (Cell{2, 5}));
}

TEST(GridRules, MovingPlayerShipRevealsAroundItsNewCell) {
  BattleMap map;
  placeUnit(map, 0, {0, 0}, 10, 1);
  hideEmptyPlayerSlots(map);
  map.prepareMap();
  map.startMove(0, {5, 5});
  while (map.moverIndex >= 0) map.stepMove();
  EXPECT_NE(map.cellFlags({5, 6}) & kInSight, 0);
  EXPECT_NE(map.cellFlags({0, 1}) & kInSight, 0);  // nothing is cleared on arrival
}

TEST(GridRules, UndoMoveReturnsHome) {
  BattleMap map;
  placeUnit(map, 1, {2, 5});
  map.startMove(1, {4, 6});
  while (map.moverIndex >= 0) map.stepMove();
  // undoMove is a move of its own and has to be stepped to its end. Home stays 2,5 and does not
  // become the cell the ship came back from.
  map.undoMove(1);
  while (map.moverIndex >= 0) map.stepMove();
  EXPECT_EQ(BattleMap::cellOf(map.units[1]), (Cell{2, 5}));
  EXPECT_EQ(map.units[1].homeX, 2);
  EXPECT_EQ(map.units[1].homeY, 5);
}

// Walking in from column 2000000000 cell by cell would take about two billion steps. From column
// 20, just off the grid, to 3 is 17, which fits under the limit of 20.
TEST(GridRules, FarOffGridMoveArrivesInFewSteps) {
  BattleMap map;
  placeUnit(map, 4, {2000000000, 5});
  map.startMove(4, {3, 5});
  int steps = 0;
  // The cap lets a move that does not arrive fail the test instead of hanging it.
  while (map.moverIndex >= 0 && steps < 100) {
    map.stepMove();
    ++steps;
  }
  EXPECT_EQ(map.moverIndex, -1);
  EXPECT_LT(steps, 20);
}

TEST(GridRules, ShowRangeHighlightsOnceAndClearInvertsBack) {
  BattleMap map;
  testing::RecordingCanvas canvas;
  map.canvas = &canvas;
  map.showRange({3, 3}, 0);
  EXPECT_TRUE(map.rangeShown);
  EXPECT_EQ(canvas.calls, std::vector<std::string>{"invert 3,3"});
  map.showRange({10, 10}, 5);  // a range is already shown
  EXPECT_EQ(canvas.calls.size(), 1u);

  // Inverting a cell twice gives back its first look, so clearing repeats the same call for each
  // highlighted cell.
  map.clearHighlights();
  map.showRange({0, 0}, 1);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"invert 3,3", "invert 3,3", "invert 0,0",
                                                    "invert 0,1", "invert 1,0"}));
  int lit = 0;
  for (const auto& column : map.cells) {
    for (std::int32_t w : column) lit += (w & kHighlighted) ? 1 : 0;
  }
  // Range 1 covers five cells in the open, but in the corner two of them fall off the grid.
  EXPECT_EQ(lit, 3);
  map.cells[0][0] |= kInSight;
  map.clearHighlights();
  EXPECT_FALSE(map.rangeShown);
  EXPECT_EQ(map.cellFlags({0, 0}), 0);  // sight goes with the highlight
}

}  // namespace
}  // namespace orvane
