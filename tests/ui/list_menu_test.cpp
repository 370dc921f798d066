/*
 * Checks how a list menu sizes and places itself, finds the item under a point and draws into the
 * frame. Each test fills the fixture's menu through setup, addItem or fillMenu and then reads its
 * fields, its surface in slot 12 or pixels of the frame. Size and hit tests work on the numbers
 * alone, while drawing needs menu.display set first. The expected pixels rest on 20-pixel frame
 * tiles, which add a border of 20 on each side of the menu.
 */
#include "ui/list_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/text_painter.h"
#include "panel_fixture.h"

namespace orvane {
namespace {

using testing::tileColour;

constexpr std::uint32_t scenery = 0x405060;

class ListMenuTest : public testing::PanelFixture {
 protected:
  ListMenu menu;
};

TEST_F(ListMenuTest, WidthGrowsToTheLongestItemAndTheWholeTile) {
  writeFrameTiles();
  paintFrame(scenery);
  menu.display = &display;
  menu.setup(0, 140, 28, 100, 60, "ab");
  menu.addItem("\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4");  // 12 bytes: (6 + 1) x 26
  int x = menu.x;
  // fitWidth hands the position back through its argument, which stays at 100 here because the
  // menu fits.
  EXPECT_EQ(menu.fitWidth(x), 182);
  EXPECT_EQ(x, 100);

  menu.redraw();
  // The fitted 182 is rounded up to whole 20-pixel tiles, and the border makes the surface 200 + 2
  // x 20 = 240 wide.
  EXPECT_EQ(menu.width, 200);
  EXPECT_EQ(menu.height, 60);  // 56 rounded up
  EXPECT_EQ(menu.surfaceSlot, 12);
  ASSERT_NE(display.surface(12), nullptr);
  EXPECT_EQ(display.surface(12)->w, 240);
  // 239 of the 240 columns reach the frame, from x - 20.
  EXPECT_EQ(frameAt(80, 40), tileColour(0, 0));
  EXPECT_EQ(frameAt(318, 40), tileColour(2, 0));
  EXPECT_EQ(frameAt(319, 40), scenery);
  EXPECT_EQ(frameAt(79, 40), scenery);
}

TEST_F(ListMenuTest, MenuReachingTheRightEdgeMovesToTwentyOne) {
  struct Case {
    int x, width, movedTo;
  };
  // The limit is a right edge of 780: 580 + 200 reaches it and moves the menu to 21, while 579 +
  // 200 = 779 stays where it is.
  for (Case c : {Case{600, 200, 21}, Case{580, 200, 21}, Case{579, 200, 579}, Case{100, 140, 100}}) {
    menu.setup(0, c.width, 28, c.x, 60, "ab");
    int x = menu.x;
    EXPECT_EQ(menu.fitWidth(x), c.width);
    EXPECT_EQ(x, c.movedTo) << "menu at " << c.x;
  }
  menu.display = &display;
  menu.setup(0, 200, 28, 600, 60, "ab");
  menu.redraw();
  EXPECT_EQ(menu.x, 21);
  EXPECT_EQ(display.surface(12)->w, 240);
}

TEST_F(ListMenuTest, HitTestAtTheItemBorders) {
  menu.setup(0, 140, 30, 300, 325, "a");
  menu.addItem("b");
  menu.addItem("c");
  struct Case {
    int px, py, item;
  };
  // An item owns the rows after its top line up to and including its bottom line: y = 355 is (355
  // - 325 - 1) / 30 + 1 = item 1, and 356 is item 2. Columns run from 300 to 439. Results count
  // from 1 because 0 means no item, whereas drawItem counts from 0.
  for (Case c : {Case{300, 325, 0}, Case{300, 326, 1}, Case{300, 355, 1}, Case{300, 356, 2},
                 Case{439, 385, 2}, Case{440, 340, 0}, Case{299, 340, 0}, Case{350, 415, 3},
                 Case{350, 416, 0}, Case{350, 100, 0}}) {
    EXPECT_EQ(menu.hitTest(c.px, c.py), c.item) << c.px << "," << c.py;
  }
  menu.reset();
  EXPECT_EQ(menu.hitTest(0, 1), 0);  // an empty menu
}

TEST_F(ListMenuTest, EleventhItemIsDropped) {
  menu.setup(0, 140, 28, 100, 60, "0");
  // setup already added the first item, so nine more fill the menu to its ten places, 10 x 28 =
  // 280 pixels high. A refused item must change neither the count nor the height.
  for (int i = 1; i < 10; ++i) EXPECT_TRUE(menu.addItem(std::to_string(i)));
  EXPECT_EQ(menu.count, 10);
  EXPECT_EQ(menu.height, 280);
  EXPECT_FALSE(menu.addItem("10"));
  EXPECT_EQ(menu.count, 10);
  EXPECT_EQ(menu.height, 280);
  EXPECT_EQ(menu.items[9], "9");
}

TEST_F(ListMenuTest, SetupStartsAfreshAndFillStopsAtTheEmptyEntry) {
  menu.display = &display;
  // A highlight left from an earlier menu, which filling the menu again must clear.
  menu.highlight = 2;
  std::string_view table[] = {"\xB4\xD3\xCD\xB7\xBF\xAA\xCA\xBC", "b", "c", "", "never"};
  fillMenu(menu, 140, 30, 300, 325, table);
  EXPECT_EQ(menu.count, 3);
  EXPECT_EQ(menu.highlight, 0);
  EXPECT_EQ(menu.x, 300);
  EXPECT_EQ(menu.itemHeight, 30);
  EXPECT_EQ(menu.height, 100);  // 90, rounded up by the background build
  EXPECT_EQ(menu.width, 140);
  EXPECT_TRUE(display.loaded(12));

  menu.setup(0, 140, 28, 100, 60, "x");
  EXPECT_EQ(menu.count, 1);
  EXPECT_EQ(menu.height, 28);
  // Items of the longer menu before must not remain behind the new count.
  EXPECT_TRUE(menu.items[1].empty());
}

TEST_F(ListMenuTest, EmptyMenuDrawsNothing) {
  paintFrame(scenery);
  menu.display = &display;
  menu.redraw();
  EXPECT_FALSE(display.loaded(12));
  EXPECT_EQ(frameAt(100, 60), scenery);
}

TEST_F(ListMenuTest, HighlightedItemIsRedrawnInItsColourOverTheText) {
  if (!TextPainter().fontAvailable()) GTEST_SKIP() << "no font for the game's text";
  writeFrameTiles();
  paintFrame(scenery);
  menu.display = &display;
  menu.setup(0, 140, 28, 100, 60, "\xB9\xA5\xBB\xF7");  // 攻击
  menu.addItem("\xC8\xA1\xCF\xFB");                       // 取消
  menu.redraw();
  // Counts pixels of exactly one colour in a band of rows; the bands 60 to 88 and 88 to 116 are
  // the two items.
  auto countColour = [&](std::uint32_t colour, int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 100; x < 300; ++x) n += frameAt(x, y) == colour;
    }
    return n;
  };
  const int textInk = countColour(0x0A0A0A, 60, 88);
  EXPECT_GT(textInk, 0);
  EXPECT_GT(countColour(0x0A0A0A, 88, 116), 0);

  menu.drawItemHighlighted(0, ListMenu::highlightColour);
  // The highlight colour holds for that one draw, and the menu's own text colour is back
  // afterwards.
  EXPECT_EQ(menu.textColour, rgb(10, 10, 10));
  EXPECT_EQ(countColour(0xFF00FF, 60, 88), textInk);  // the same glyphs, now magenta
  // No old ink may show, so the magenta glyphs must land exactly on the dark ones; a shift of one
  // pixel would leave some behind.
  EXPECT_EQ(countColour(0x0A0A0A, 60, 88), 0);
  EXPECT_EQ(countColour(0xFF00FF, 88, 116), 0);
  menu.drawItem(0);
  EXPECT_EQ(countColour(0x0A0A0A, 60, 88), textInk);
}

}  // namespace
}  // namespace orvane
