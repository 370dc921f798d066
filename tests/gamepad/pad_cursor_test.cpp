#include "gamepad/pad_cursor.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(StickSpeed, DeadZoneThenSquareOfTheLean) {
  struct Case {
    int value;
    int speed;
  };
  // 600 pixels a second at full lean are 600 thousandths of a pixel a millisecond.
  const Case cases[] = {
      {0, 0},
      {kStickDeadZone, 0},
      {-kStickDeadZone, 0},
      {kStickDeadZone + 1, 1},  // the least lean past the dead zone still moves
      {kStickFull, 600},
      {-32768, -600},           // the one value past -32767 is a full lean, no more
      {kStickDeadZone + (kStickFull - kStickDeadZone) / 2, 149},  // half the lean, a quarter of the speed
      {-(kStickDeadZone + (kStickFull - kStickDeadZone) / 2), -149},
  };
  for (const Case& c : cases) EXPECT_EQ(stickMilliPixelsPerMs(c.value, 600), c.speed) << c.value;
}

TEST(PadCursor, FullLeanCrossesAtTheSetSpeedAndStopsAtTheEdges) {
  PadCursor cursor;
  cursor.setSpeed(600);
  cursor.placeAt(100, 300);
  cursor.setStickX(kStickFull);
  for (int ms = 0; ms < 500; ++ms) cursor.advance(1);
  EXPECT_EQ(cursor.x(), 400);  // 300 pixels in half a second
  EXPECT_EQ(cursor.y(), 300);
  for (int ms = 0; ms < 2000; ++ms) cursor.advance(1);
  EXPECT_EQ(cursor.x(), 799);
  cursor.setStickX(0);
  cursor.setStickY(-32768);
  EXPECT_TRUE(cursor.advance(1000));
  EXPECT_EQ(cursor.y(), 0);
  EXPECT_FALSE(cursor.advance(1000));  // already at the top
}

TEST(PadCursor, JitterInsideTheDeadZoneNeverMoves) {
  PadCursor cursor;
  cursor.placeAt(400, 300);
  for (int ms = 0; ms < 1000; ++ms) {
    cursor.setStickX(ms % 2 ? kStickDeadZone : -kStickDeadZone);
    cursor.setStickY(ms % 3 ? 3000 : -7999);
    EXPECT_FALSE(cursor.moving());
    EXPECT_FALSE(cursor.advance(1));
  }
  EXPECT_EQ(cursor.x(), 400);
  EXPECT_EQ(cursor.y(), 300);
}

TEST(PadCursor, SmallLeansAddUpAndStepsStayInside) {
  PadCursor cursor;
  cursor.setSpeed(600);
  cursor.placeAt(10, 10);
  cursor.setStickY(kStickDeadZone + 500);  // a thousandth of a pixel a millisecond
  for (int ms = 0; ms < 999; ++ms) EXPECT_FALSE(cursor.advance(1));
  EXPECT_TRUE(cursor.advance(1));
  EXPECT_EQ(cursor.y(), 11);
  EXPECT_TRUE(cursor.step(-8, 0));
  EXPECT_EQ(cursor.x(), 2);
  EXPECT_TRUE(cursor.step(-8, 0));
  EXPECT_EQ(cursor.x(), 0);
  EXPECT_FALSE(cursor.step(-8, 0));
  cursor.placeAt(5000, -3);
  EXPECT_EQ(cursor.x(), 799);
  EXPECT_EQ(cursor.y(), 0);
}

}  // namespace
}  // namespace orvane
