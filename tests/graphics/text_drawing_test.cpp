/*
 * Draws text through Display or directly with TextPainter and judges the result by its ink,
 * meaning the pixels that hold exactly the text colour. inkOf counts them and finds the box they
 * span, which the tests compare with the rectangle given to the text or with a second drawing. No
 * glyph shape is written into the expectations, so they don't depend on one particular font. The
 * fixture's tests are skipped where no font is found.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/display.h"
#include "graphics/text_painter.h"
#include "surface_pixels.h"

namespace orvane {
namespace {

using testing::colourAt;

constexpr std::uint32_t background = 0x336699;

// Where a colour shows on a surface.
struct InkBox {
  // The edges start out crossed, so the first inked pixel sets all four. Without ink they keep
  // these values, so check count before relying on them.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right, bottom inclusive
  int count = 0;
};

InkBox inkOf(const SDL_Surface* s, std::uint32_t ink) {
  InkBox box;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      // Only an exact match counts: a pixel blended between ink and background is passed over.
      if (colourAt(s, x, y) != ink) continue;
      ++box.count;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

class TextDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running.
    if (!TextPainter().fontAvailable()) GTEST_SKIP() << "no font for the game's text";
    ASSERT_TRUE(display.create(800, 600, 64));
    ASSERT_TRUE(display.createSurface(0, 800, 600, keyBlue));
    display.fillSurface(0, background);
    display.blitToFrame(0, 0, Rect{0, 0, 800, 600}, 0);
  }
  Display display;
};

// 中文字 repeated: a long line of two-byte characters.
std::string longChinese(int characters) {
  std::string text;
  // Each character is the byte pair D6 D0, so the string is twice as many bytes long as it has
  // characters.
  for (int i = 0; i < characters; ++i) text += "\xD6\xD0";
  return text;
}

TEST_F(TextDrawingTest, EmptyTextDrawsNothing) {
  display.drawText(Rect{100, 100, 400, 200}, "", 26, rgb(255, 255, 255), true, 0);
  // The explicit length keeps the zero byte and the letters after it in the string. Text ends at
  // the first zero, so "AB" must not appear.
  display.drawText(Rect{100, 100, 400, 200}, std::string("\0AB", 3), 26, rgb(255, 255, 255),
                   true, 0);
  EXPECT_EQ(inkOf(display.frame(), 0xFFFFFF).count, 0);
}

TEST_F(TextDrawingTest, AmpersandIsDrawn) {
  display.drawText(Rect{100, 100, 400, 200}, "&", 26, rgb(255, 255, 255), true, 0);
  InkBox box = inkOf(display.frame(), 0xFFFFFF);
  // Win32's DrawText takes an ampersand as an underline prefix unless told otherwise; here it must
  // show as a character even with flags 0.
  EXPECT_GT(box.count, 10);
  EXPECT_GE(box.left, 100);
  EXPECT_LT(box.right, 100 + 26);
}

TEST_F(TextDrawingTest, LongLineWrapsAndIsCutAtTheBottom) {
  // 20 characters of 26 pixels in a box 260 wide and 60 high: two full lines fit,
  // the third starts at 52 and is cut at 60.
  const Rect box{100, 100, 360, 160};
  display.drawText(box, longChinese(30), 26, rgb(255, 255, 0), true, 0);
  InkBox ink = inkOf(display.frame(), 0xFFFF00);
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, box.left);
  EXPECT_GE(ink.top, box.top);
  EXPECT_LT(ink.right, box.right);
  // ink.bottom is inclusive and box.bottom exclusive, hence the 1: the last inked row is 159.
  EXPECT_EQ(ink.bottom, box.bottom - 1);  // the third line reaches the edge and stops there
  // The second line has glyphs too: ink in the rows of 126..151.
  bool secondLine = false;
  for (int x = box.left; x < box.right && !secondLine; ++x) {
    for (int y = 130; y < 150; ++y) secondLine |= colourAt(display.frame(), x, y) == 0xFFFF00;
  }
  EXPECT_TRUE(secondLine);
}

TEST_F(TextDrawingTest, CentredLinesSitInTheMiddle) {
  display.drawText(Rect{100, 100, 300, 130}, "\xD6\xD0", 26, rgb(255, 255, 255), true, 0);
  InkBox left = inkOf(display.frame(), 0xFFFFFF);
  // A second colour lets inkOf measure this drawing apart from the white one, which is still on
  // the frame.
  display.drawText(Rect{100, 200, 300, 230}, "\xD6\xD0", 26, rgb(0, 255, 0), true, DT_CENTER);
  InkBox centred = inkOf(display.frame(), 0x00FF00);
  ASSERT_GT(left.count, 0);
  // (100 + 300 - 26) / 2 = 187: the glyph moves 87 pixels right and looks the same.
  EXPECT_EQ(centred.left - left.left, 87);
  EXPECT_EQ(centred.top - left.top, 100);
  EXPECT_EQ(centred.count, left.count);
}

TEST_F(TextDrawingTest, TextOnASlotStaysInItsRectangle) {
  ASSERT_TRUE(display.createSurface(1, 300, 200, keyBlue));
  display.fillSurface(1, 0x0000FF);
  // The rectangle is smaller than the 300x200 slot, so the limits below show cutting at the
  // rectangle and not at the surface's edge. Forty characters at seven to a line need six lines,
  // or 156 rows, more than the 100 available.
  display.drawTextOnSlot(1, Rect{0, 0, 200, 100}, longChinese(40), 26, rgb(255, 255, 255),
                         true, 0);
  InkBox ink = inkOf(display.surface(1), 0xFFFFFF);
  EXPECT_GT(ink.count, 0);
  EXPECT_LT(ink.right, 200);
  EXPECT_LT(ink.bottom, 100);
  EXPECT_EQ(inkOf(display.frame(), 0xFFFFFF).count, 0);
}

TEST_F(TextDrawingTest, RedrawingTheSameTextIsIdentical) {
  const std::string text = "Orvane \xD6\xD0\xCE\xC4 42";
  display.drawText(Rect{0, 0, 400, 40}, text, 26, rgb(1, 2, 3), true, 0);
  InkBox first = inkOf(display.frame(), 0x010203);
  display.drawText(Rect{0, 300, 400, 340}, text, 26, rgb(1, 2, 3), true, 0);
  InkBox both = inkOf(display.frame(), 0x010203);
  // The second drawing lies 300 rows lower and overlaps nothing, so identical output gives exactly
  // twice the ink.
  EXPECT_EQ(both.count, 2 * first.count);
}

// Needs no fixture, so it runs even on a machine without a font. The path given names no usable
// file, and draw must then leave the fresh surface as it is.
TEST(TextPainterTest, WithoutAFontNothingIsDrawn) {
  TextPainter painter(FontLocation{"/nonexistent/font.ttf", 0});
  EXPECT_FALSE(painter.fontAvailable());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 40, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  painter.draw(target, Rect{0, 0, 100, 40}, "AB", 26, rgb(255, 255, 255), true, 0);
  EXPECT_EQ(inkOf(target, 0xFFFFFF).count, 0);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace orvane
