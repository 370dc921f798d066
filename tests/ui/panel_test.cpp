/*
 * Checks the framed box behind the panels and the rules for when a panel draws at all.
 * buildBackground makes a surface with a border of 20-pixel tiles round a white middle, and redraw
 * copies it to the frame, starting 20 pixels left of and above the panel's position. A panel
 * therefore needs its display first, then a background, and a message panel needs text as well.
 * The tests paint the frame in one plain colour beforehand, so pixels a draw did not touch can be
 * recognised.
 */
#include "ui/message_panel.h"
#include "ui/panel.h"

#include <gtest/gtest.h>

#include "panel_fixture.h"

namespace orvane {
namespace {

using testing::colourAt;
using testing::tileColour;

class PanelTest : public testing::PanelFixture {};

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t scenery = 0x405060;

TEST_F(PanelTest, BackgroundIsFramedWithTheTilesOnWhite) {
  writeFrameTiles();
  Panel panel;
  panel.display = &display;
  ASSERT_TRUE(panel.buildBackground(11, 180, 520));
  EXPECT_EQ(panel.surfaceSlot, 11);
  EXPECT_EQ(panel.width, 180);
  EXPECT_EQ(panel.height, 520);
  const SDL_Surface* s = display.surface(11);
  ASSERT_NE(s, nullptr);
  // One 20-pixel tile on each side: 180 + 40 = 220 and 520 + 40 = 560.
  EXPECT_EQ(s->w, 220);
  EXPECT_EQ(s->h, 560);

  struct Probe {
    int x, y;
    std::uint32_t colour;
  };
  // The probes sit on the seams: corner tiles fill 20 pixels, the edge tiles repeat from 20 to 199
  // across, and the white middle starts at (20, 20). At (45, 5) lies the transparent pixel of a
  // repeated edge tile, since 45 = 2 x 20 + 5.
  const Probe probes[] = {
      {0, 0, tileColour(0, 0)},       {219, 0, tileColour(2, 0)},
      {0, 559, tileColour(0, 2)},     {219, 559, tileColour(2, 2)},
      {20, 0, tileColour(1, 0)},      {199, 19, tileColour(1, 0)},
      {0, 20, tileColour(0, 1)},      {219, 539, tileColour(2, 1)},
      {100, 540, tileColour(1, 2)},   {20, 20, white},
      {199, 539, white},              {5, 5, white},  // a transparent tile pixel
      {45, 5, white},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(colourAt(s, p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

TEST_F(PanelTest, SizesAreRoundedUpToWholeTiles) {
  writeFrameTiles();
  MessagePanel panel;
  panel.display = &display;
  ASSERT_TRUE(panel.buildBackground(panel.surfaceSlot, panel.width, panel.height));
  // The width of 600 is already 30 whole tiles, while the default height of 105 goes up to 120.
  // The panel keeps the rounded size.
  EXPECT_EQ(panel.width, 600);
  EXPECT_EQ(panel.height, 120);
  EXPECT_EQ(display.surface(10)->w, 640);
  EXPECT_EQ(display.surface(10)->h, 160);
}

TEST_F(PanelTest, WithoutFrameTilesTheBoxIsWhiteAndTheFileIsTriedAgain) {
  Panel panel;
  panel.display = &display;
  // A missing tile picture does not fail the build. It is not remembered as missing either, so the
  // next build picks up the file once it exists.
  ASSERT_TRUE(panel.buildBackground(10, 40, 40));
  EXPECT_EQ(colourAt(display.surface(10), 0, 0), white);
  EXPECT_FALSE(display.frameTilesLoaded());

  writeFrameTiles();
  ASSERT_TRUE(panel.buildBackground(10, 40, 40));
  EXPECT_EQ(colourAt(display.surface(10), 0, 0), tileColour(0, 0));
}

TEST_F(PanelTest, FailedBackgroundKeepsTheSizeAndDrawsNothing) {
  paintFrame(scenery);
  Panel panel;
  panel.display = &display;
  panel.width = 100;
  panel.height = 50;
  // No surface is made at this width, and the panel must keep its old size so that it does not
  // describe a box that is not there.
  EXPECT_FALSE(panel.buildBackground(10, 40000, 50));
  EXPECT_EQ(panel.width, 100);
  EXPECT_FALSE(display.loaded(10));
  // paintFrame left slot 0 full of the same scenery, so a redraw from that slot would go
  // unnoticed. Slot 10 has no surface, which is the case meant here.
  panel.surfaceSlot = 10;
  panel.redraw();
  EXPECT_EQ(frameAt(0, 0), scenery);
}

TEST_F(PanelTest, MessageBoxCoversItsFrameRectangleOnly) {
  writeFrameTiles();
  paintFrame(scenery);
  MessagePanel panel;
  panel.display = &display;
  ASSERT_TRUE(panel.buildBackground(panel.surfaceSlot, panel.width, panel.height));
  // Without text the box would not be drawn at all, as the next test shows.
  panel.setText("A");
  panel.redraw();
  // (80, 410) to (718, 568): the background's last column and row are not copied.
  EXPECT_EQ(frameAt(80, 410), tileColour(0, 0));
  // The surface of 640 x 160 starts at (80, 410) and would end at (719, 569); with the last column
  // and row left out, (718, 568) is the final pixel.
  EXPECT_EQ(frameAt(718, 568), tileColour(2, 2));
  EXPECT_EQ(frameAt(719, 568), scenery);
  EXPECT_EQ(frameAt(718, 569), scenery);
  EXPECT_EQ(frameAt(79, 410), scenery);
  EXPECT_EQ(frameAt(400, 500), white);
}

TEST_F(PanelTest, EmptyMessagePanelDrawsNothing) {
  writeFrameTiles();
  paintFrame(scenery);
  MessagePanel panel;
  panel.display = &display;
  ASSERT_TRUE(panel.buildBackground(panel.surfaceSlot, panel.width, panel.height));
  panel.redraw();
  EXPECT_EQ(frameAt(80, 410), scenery);
  EXPECT_EQ(frameAt(400, 500), scenery);
}

TEST_F(PanelTest, ResetRestoresEachClassDefaults) {
  MessagePanel message;
  message.display = &display;
  message.x = 3;
  message.textColour = rgb(1, 1, 1);
  message.setText("x");
  // reset also drops the display, so a panel must be given one again before it can draw.
  message.reset();
  EXPECT_EQ(message.display, nullptr);
  EXPECT_EQ(message.x, 100);
  EXPECT_EQ(message.y, 430);
  EXPECT_EQ(message.width, 600);
  EXPECT_EQ(message.height, 105);
  EXPECT_EQ(message.surfaceSlot, 10);
  EXPECT_EQ(message.textColour, rgb(10, 10, 10));
  EXPECT_EQ(message.keyColour, rgb(0, 0, 255));
  EXPECT_TRUE(message.text.empty());

  Panel plain;
  EXPECT_EQ(plain.x, 0);
  EXPECT_EQ(plain.surfaceSlot, 0);
  // setTextColour returns the colour it replaces, which lets a caller put it back later.
  EXPECT_EQ(plain.setTextColour(rgb(255, 0, 255)), rgb(10, 10, 10));
  EXPECT_EQ(plain.textColour, rgb(255, 0, 255));
}

TEST_F(PanelTest, PanelsWithoutADisplayDoNothing) {
  MessagePanel panel;
  panel.setText("abc");
  panel.redraw();
  // Without a display the build reports failure, while the other calls simply return; getting to
  // the end of the test is the check for them.
  EXPECT_FALSE(panel.buildBackground(10, 40, 40));
  panel.drawTextAtOrigin("abc");
}

}  // namespace
}  // namespace orvane
