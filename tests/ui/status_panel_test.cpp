/*
 * Checks the six text lines that describe a unit and the status panel that draws them. statusLines
 * turns a unit into GBK strings and is tested without a display. The panel tests share a set-up
 * that builds the background once, after which a test sets statusUnit if it needs one, calls
 * redraw and looks for text-coloured pixels in the frame.
 */
#include "ui/status_panel.h"

#include <gtest/gtest.h>

#include "data/records.h"
#include "graphics/text_painter.h"
#include "panel_fixture.h"

namespace orvane {
namespace {

using testing::tileColour;

TEST(StatusLinesTest, FormatsAsTheyStand) {
  Unit unit;
  ASSERT_TRUE(setName(unit.name, "Orvane"));
  unit.durability = 1200;
  unit.move = 5;
  unit.armour = 30;
  unit.weapon.attack = 150;
  unit.weapon.range = 3;
  std::vector<std::string> lines = statusLines(unit);
  // Each value is right-aligned in three places between two spaces. GBK takes two bytes per
  // character, so the two-character labels get two more spaces and the numbers stay in one column.
  // A value of 1200 does not fit the three places and pushes the line one byte wider instead of
  // being cut.
  const std::vector<std::string> want = {
      "Orvane",
      "\xC4\xCD\xBE\xC3\xC1\xA6 1200 ",  // 耐久力: four digits widen the line
      "\xD2\xC6\xB6\xAF\xC1\xA6   5 ",   // 移动力
      "\xD7\xB0\xBC\xD7    30 ",         // 装甲
      "\xB9\xA5\xBB\xF7\xC1\xA6 150 ",   // 攻击力
      "\xC9\xE4\xB3\xCC     3 ",         // 射程
  };
  EXPECT_EQ(lines, want);

  // A negative value is shown with its sign and a zero is printed, not left blank.
  unit.durability = -5;
  unit.weapon.attack = 0;
  unit.weapon.range = 0;
  lines = statusLines(unit);
  EXPECT_EQ(lines[1], "\xC4\xCD\xBE\xC3\xC1\xA6  -5 ");
  EXPECT_EQ(lines[4], "\xB9\xA5\xBB\xF7\xC1\xA6   0 ");
  EXPECT_EQ(lines[5], "\xC9\xE4\xB3\xCC     0 ");
}

class StatusPanelTest : public testing::PanelFixture {
 protected:
  void SetUp() override {
    // The base set-up creates the display that the tiles, the painted frame and the background
    // below depend on.
    PanelFixture::SetUp();
    writeFrameTiles();
    paintFrame(0x405060);
    panel.display = &display;
    ASSERT_TRUE(panel.buildBackground(panel.surfaceSlot, panel.width, panel.height));
  }
  // Counts text pixels over the panel's inner area, 180 x 520 from (590, 30), so the border tiles
  // stay out of it.
  int textInk() const {
    int n = 0;
    for (int y = 30; y < 550; ++y) {
      for (int x = 590; x < 770; ++x) n += frameAt(x, y) == 0x0A0A0A;
    }
    return n;
  }
  StatusPanel panel;
};

TEST_F(StatusPanelTest, DefaultsAndEmptyFrameWithoutAUnit) {
  StatusPanel fresh;
  EXPECT_EQ(fresh.x, 590);
  EXPECT_EQ(fresh.y, 30);
  EXPECT_EQ(fresh.width, 180);
  EXPECT_EQ(fresh.height, 520);
  EXPECT_EQ(fresh.surfaceSlot, 11);
  EXPECT_EQ(fresh.statusUnit, nullptr);

  // Unlike an empty message panel, a status panel without a unit still draws its frame, from (570,
  // 10) to (788, 568), and only the text is missing.
  panel.redraw();
  EXPECT_EQ(frameAt(570, 10), tileColour(0, 0));
  EXPECT_EQ(frameAt(788, 568), tileColour(2, 2));
  EXPECT_EQ(frameAt(789, 568), 0x405060u);
  EXPECT_EQ(textInk(), 0);
}

TEST_F(StatusPanelTest, UnitLinesAreDrawnTwentySixPixelsApart) {
  if (!TextPainter().fontAvailable()) GTEST_SKIP() << "no font for the game's text";
  Unit unit;
  setName(unit.name, "AB");
  unit.durability = 100;
  // The panel keeps the unit's address, so the unit must outlive the last redraw that uses it.
  panel.statusUnit = &unit;
  panel.redraw();
  EXPECT_GT(textInk(), 0);
  // Every one of the six rows carries ink, and nothing lies below the sixth.
  for (int line = 0; line < 6; ++line) {
    int n = 0;
    for (int y = 30 + 26 * line; y < 30 + 26 * (line + 1); ++y) {
      for (int x = 590; x < 770; ++x) n += frameAt(x, y) == 0x0A0A0A;
    }
    EXPECT_GT(n, 0) << "line " << line;
  }
  int below = 0;
  // The six rows end at 30 + 6 x 26 = 186; four more pixels are allowed for glyphs that reach
  // below their row.
  for (int y = 30 + 26 * 6 + 4; y < 550; ++y) {
    for (int x = 590; x < 770; ++x) below += frameAt(x, y) == 0x0A0A0A;
  }
  EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace orvane
