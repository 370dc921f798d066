/*
 * Checks which drawing calls BattleMap makes, and in what order, by comparing the lines a
 * RecordingCanvas collects. The fixture has a flagship with sight 3, one enemy it sees and one it
 * does not, and a VirtualClock that moves only when a test tells it to. prepareMap draws the first
 * frames and starts the blink timer, so tests call it first and then clear the recorded calls.
 * Sprites appear only for units that are in sight and have a picture in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_map.h"
#include "battle_setup.h"
#include "platform/clock.h"
#include "recording_canvas.h"

namespace orvane {
namespace {

using testing::placeUnit;

class MapDrawingRules : public ::testing::Test {
 protected:
  MapDrawingRules() : clock(10000) {
    map.canvas = &canvas;
    map.clock = &clock;
    // Distances from here settle what is seen: slot 4 is 2 away, slot 5 is 18 away, against a
    // sight of 3.
    placeUnit(map, 0, {1, 1}, 3, 3);
    testing::hideEmptyPlayerSlots(map);
    placeUnit(map, 4, {2, 2}).picture = 7;  // in sight
    placeUnit(map, 5, {10, 10});            // out of sight
  }
  // Matches a whole recorded line anywhere in the list, so it says nothing about order.
  bool drew(const std::string& call) const {
    return std::find(canvas.calls.begin(), canvas.calls.end(), call) != canvas.calls.end();
  }

  BattleMap map;
  testing::RecordingCanvas canvas;
  VirtualClock clock;
};

TEST_F(MapDrawingRules, PrepareMapComposesAndShowsFirstFrames) {
  map.cells[10][10] = kInSight;  // a stale flag of the last battle
  map.prepareMap();
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"compose", "sprite 1,1 pic 0 frame 1",
                                                    "sprite 2,2 pic 7 frame 1"}));
  EXPECT_EQ(map.blinkTime, 10000u);
  EXPECT_TRUE(map.blinkPhase);
  // Flags are worked out afresh: 10,10 loses its old one, 4,1 at distance 3 is in sight and 4,2 at
  // distance 4 is not.
  EXPECT_EQ(map.cellFlags({10, 10}), 0);
  EXPECT_EQ(map.cellFlags({4, 1}), kInSight);
  EXPECT_EQ(map.cellFlags({4, 2}), 0);
}

TEST_F(MapDrawingRules, BlinkSwitchesOnlyAfterHalfASecond) {
  map.prepareMap();
  canvas.calls.clear();
  // Exactly 500 ms is not enough; the switch needs more than that.
  clock.advance(500);
  EXPECT_FALSE(map.blinkUnits(true));
  EXPECT_TRUE(canvas.calls.empty());
  clock.advance(1);
  EXPECT_TRUE(map.blinkUnits(true));
  EXPECT_FALSE(map.blinkPhase);
  // The timer restarts from the time of the switch, 10501, and not from the 10500 at which it fell
  // due.
  EXPECT_EQ(map.blinkTime, 10501u);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"restore 1,1", "sprite 1,1 pic 0 frame 2",
                                                    "restore 2,2", "sprite 2,2 pic 7 frame 2"}));
  EXPECT_FALSE(map.blinkUnits(true));
  // Without switching every unit is drawn at once, in the current frame, without restoring.
  canvas.calls.clear();
  EXPECT_TRUE(map.blinkUnits(false));
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"sprite 1,1 pic 0 frame 2",
                                                    "sprite 2,2 pic 7 frame 2"}));
}

TEST_F(MapDrawingRules, BlinkSurvivesTheClockWrapping) {
  clock.set(0xFFFFFF00u);
  map.prepareMap();
  // The clock now reads 0x100, less than the stored blinkTime. Unsigned 32-bit subtraction still
  // gives 0x200, that is 512 ms, which is over the 500 needed.
  clock.advance(0x200);  // wraps past zero
  EXPECT_TRUE(map.blinkUnits(true));
}

TEST_F(MapDrawingRules, EnemyComesIntoViewAtTheNextBlink) {
  map.prepareMap();
  EXPECT_FALSE(drew("sprite 10,10 pic 4 frame 1"));
  map.units[0].sight = 30;
  // The larger sight takes effect when the ship arrives: from 1,2 the enemy is 9 + 8 = 17 away,
  // within 30. The move itself does not draw the enemy; the next blink does, and by then the phase
  // has turned to frame 2.
  map.startMove(0, {1, 2});
  while (map.moverIndex >= 0) map.stepMove();
  clock.advance(501);
  map.blinkUnits(true);
  EXPECT_TRUE(drew("sprite 10,10 pic 4 frame 2"));
}

TEST_F(MapDrawingRules, EnemyShowsOnlyOnArrivalInSight) {
  map.prepareMap();
  map.cells[3][1] = 0;  // in sight, but its flag went with a cleared highlight
  canvas.calls.clear();
  // The way goes along the columns and then up column 3, through 3,2, which is in sight too.
  // Still, the one sprite drawn is that on the last cell, and the arrival restores its missing
  // sight flag.
  map.startMove(5, {3, 1});
  while (map.moverIndex >= 0) map.stepMove();
  EXPECT_NE(map.cellFlags({3, 1}) & kInSight, 0);
  EXPECT_EQ(std::count_if(canvas.calls.begin(), canvas.calls.end(),
                          [](const std::string& c) { return c.starts_with("sprite"); }),
            1);
  EXPECT_TRUE(drew("sprite 3,1 pic 4 frame 1"));

  canvas.calls.clear();
  map.startMove(5, {12, 12});  // out of the flagship's sight again
  while (map.moverIndex >= 0) map.stepMove();
  EXPECT_EQ(map.cellFlags({12, 12}), 0);
  EXPECT_TRUE(std::none_of(canvas.calls.begin(), canvas.calls.end(),
                           [](const std::string& c) { return c.starts_with("sprite"); }));
}

TEST_F(MapDrawingRules, HighlightedCellIsInvertedAgainAfterRestoring) {
  map.prepareMap();
  map.showRange({1, 1}, 0);
  canvas.calls.clear();
  clock.advance(501);
  map.blinkUnits(true);
  EXPECT_EQ(canvas.calls[0], "restore 1,1");
  // Restoring the background wipes the inversion, so it is applied again, after the sprite in
  // calls[1].
  EXPECT_EQ(canvas.calls[2], "invert 1,1");
}

TEST_F(MapDrawingRules, RepaintCellRedrawsUnitHighlightAndOutline) {
  map.prepareMap();
  map.showRange({2, 2}, 0);
  canvas.calls.clear();
  // The order matters: the background would cover what was drawn before it, and the inversion has
  // to include the sprite. The frame stays the current one, as no blink has passed.
  map.repaintCell({2, 2});
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"restore 2,2", "sprite 2,2 pic 7 frame 1",
                                                    "invert 2,2", "outline 2,2 0"}));
}

TEST_F(MapDrawingRules, RemoveUnitErasesItsCell) {
  map.prepareMap();
  canvas.calls.clear();
  map.removeUnit(4);
  EXPECT_EQ(map.units[4].gone, 1);
  // gone is set before the cell is repainted, so no sprite follows the restore.
  EXPECT_EQ(canvas.calls, std::vector<std::string>{"restore 2,2"});
  map.removeUnit(-1);  // nothing
  EXPECT_EQ(canvas.calls.size(), 1u);
}

TEST_F(MapDrawingRules, PictureOutsideTheTableDrawsNoSprite) {
  // Both an index past the end and a negative one have to be caught before the table is read. Slot
  // 5 is out of sight, so no sprite is left to draw.
  map.units[4].picture = 23;
  map.units[0].picture = -1;
  map.prepareMap();
  EXPECT_EQ(canvas.calls, std::vector<std::string>{"compose"});
  EXPECT_FALSE(hasUnitPicture(map.units[4]));
}

}  // namespace
}  // namespace orvane
