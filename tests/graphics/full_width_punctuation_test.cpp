// Full-width punctuation: whatever width the face gives the quote marks, they are drawn where a
// full-width face draws them, the opening mark in the right half of its cell and the closing
// mark in the left half, so that "“回合结束”" shows no gap inside the quotes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "graphics/display.h"
#include "graphics/text_painter.h"
#include "platform/gbk.h"
#include "surface_pixels.h"

namespace orvane {
namespace {

constexpr std::uint32_t kBackground = 0x336699;
constexpr int kCell = 26;

// The leftmost and rightmost inked columns between x0 and x1 (exclusive) of the frame.
std::pair<int, int> inkColumns(const SDL_Surface* s, int x0, int x1) {
  int left = 1 << 20, right = -1;
  for (int y = 0; y < 40; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (testing::colourAt(s, x, y) == kBackground) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return {left, right};
}

class FullWidthPunctuation : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TextPainter().fontAvailable()) GTEST_SKIP() << "no font for the game's text";
    ASSERT_TRUE(display.create(800, 600, 64));
    ASSERT_TRUE(display.createSurface(0, 800, 600, keyBlue));
    display.fillSurface(0, kBackground);
    display.blitToFrame(0, 0, Rect{0, 0, 800, 600}, 0);
  }
  // Draws the UTF-8 text at the frame's top left as the game's text boxes do (26 pixels, bold).
  void draw(const std::string& utf8) { display.drawText(Rect{0, 0, 400, 60}, utf8ToGbk(utf8), kCell, 0xFFFFFF, true, 0); }

  Display display;
};

TEST_F(FullWidthPunctuation, QuoteMarksInkTheirHalfOfTheCell) {
  struct Mark {
    const char* text;
    int halfStart;  // the half of the cell the ink must stay in
  };
  // Opening marks at the right, closing marks at the left.
  for (const Mark& mark : {Mark{"“", kCell / 2}, Mark{"‘", kCell / 2}, Mark{"”", 0}, Mark{"’", 0}}) {
    SCOPED_TRACE(mark.text);
    display.fillSurface(0, kBackground);
    display.blitToFrame(0, 0, Rect{0, 0, 800, 600}, 0);
    draw(mark.text);
    const auto [left, right] = inkColumns(display.frame(), 0, 2 * kCell + 2);
    ASSERT_GE(right, 0) << "the mark is drawn";
    EXPECT_GE(left, mark.halfStart);
    // Bold is one column wider; the ink ends within its half.
    EXPECT_LE(right, mark.halfStart + kCell / 2);
  }
}

TEST_F(FullWidthPunctuation, TheWordsInsideQuotesKeepTheirCells) {
  // The quoted word's characters stand in cells 1..4 whatever the marks look like: the opening
  // mark's ink runs up to the first character, and the closing mark's starts right after the last.
  draw("“回合结束”");
  const auto [openLeft, openRight] = inkColumns(display.frame(), 0, kCell);
  const auto [closeLeft, closeRight] = inkColumns(display.frame(), 5 * kCell, 6 * kCell + 1);
  ASSERT_GE(openRight, 0);
  ASSERT_GE(closeRight, 0);
  EXPECT_GE(openLeft, kCell / 2);
  EXPECT_LT(closeLeft, 5 * kCell + kCell / 2);
}

}  // namespace
}  // namespace orvane
