#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/display.h"
#include "graphics/text_painter.h"
#include "surface_pixels.h"

// Bold text is the regular glyph struck twice, the second time one pixel to the right: the
// small enclosed strokes of 26-pixel characters (the 口 of 嘿, the inner square of 回, the
// three boxes of 品) keep their counters open.

namespace orvane {
namespace {

using testing::colourAt;

constexpr std::uint32_t kPaper = 0x000000;
constexpr std::uint32_t kInk = 0xFFFFFF;
constexpr int kHeight = 26;

// 嘿, 回, 品 in GBK.
const std::string kHei = "\xBA\xD9";
const std::string kHui = "\xBB\xD8";
const std::string kPin = "\xC6\xB7";

// A box of pixels: whether each one is inked.
struct InkGrid {
  int w = 0, h = 0;
  std::vector<bool> ink;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < w && y < h && ink[static_cast<std::size_t>(y * w + x)];
  }
};

class BoldTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TextPainter().fontAvailable()) GTEST_SKIP() << "no font for the game's text";
    ASSERT_TRUE(display.create(800, 600, 64));
  }

  // The text drawn at (kLeft, kTop) on a clean frame, read back as a grid with a margin of
  // paper all round.
  InkGrid draw(const std::string& text, bool bold) {
    display.clearFrame();
    display.drawText(Rect{kLeft, kTop, 700, kTop + kHeight}, text, kHeight, rgb(255, 255, 255),
                     bold, 0);
    InkGrid grid;
    grid.w = 500;
    grid.h = kHeight + 2 * kMargin;
    grid.ink.resize(static_cast<std::size_t>(grid.w * grid.h));
    for (int y = 0; y < grid.h; ++y) {
      for (int x = 0; x < grid.w; ++x) {
        const std::uint32_t c = colourAt(display.frame(), kLeft - kMargin + x, kTop - kMargin + y);
        EXPECT_TRUE(c == kInk || c == kPaper) << "unsmoothed text has two colours";
        grid.ink[static_cast<std::size_t>(y * grid.w + x)] = c == kInk;
      }
    }
    return grid;
  }

  static constexpr int kLeft = 100;
  static constexpr int kTop = 100;
  static constexpr int kMargin = 4;
  Display display;
};

// Paper regions that do not reach the grid's edge: the counters of the glyphs, each as the
// list of its pixels (index y * w + x).
std::vector<std::vector<int>> counters(const InkGrid& g) {
  std::vector<std::vector<int>> found;
  std::vector<char> seen(g.ink.size(), 0);
  for (int start = 0; start < g.w * g.h; ++start) {
    if (g.ink[static_cast<std::size_t>(start)] || seen[static_cast<std::size_t>(start)]) continue;
    bool reachesEdge = false;
    std::vector<int> region;
    std::vector<int> todo{start};
    seen[static_cast<std::size_t>(start)] = 1;
    while (!todo.empty()) {
      const int p = todo.back();
      todo.pop_back();
      region.push_back(p);
      const int x = p % g.w, y = p / g.w;
      if (x == 0 || y == 0 || x == g.w - 1 || y == g.h - 1) reachesEdge = true;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= g.w || n[1] >= g.h) continue;
        const int q = n[1] * g.w + n[0];
        if (g.ink[static_cast<std::size_t>(q)] || seen[static_cast<std::size_t>(q)]) continue;
        seen[static_cast<std::size_t>(q)] = 1;
        todo.push_back(q);
      }
    }
    if (!reachesEdge) found.push_back(std::move(region));
  }
  return found;
}

TEST_F(BoldTextTest, CountersOfSmallEnclosedStrokesStayOpen) {
  // The least number of counters each regular character has: 嘿 its 口 and the two of 黑's
  // top, 回 the ring and the inner square, 品 its three boxes.
  const struct {
    const std::string* text;
    std::size_t atLeast;
  } cases[] = {{&kHei, 3}, {&kHui, 2}, {&kPin, 3}};
  for (const auto& c : cases) {
    const InkGrid regular = draw(*c.text, false);
    const InkGrid bold = draw(*c.text, true);
    const auto open = counters(regular);
    EXPECT_GE(open.size(), c.atLeast) << "regular " << *c.text;
    // Striking again one pixel to the right takes one column off each row of a counter: most
    // of every counter is still paper, and it is still enclosed.
    const auto boldCounters = counters(bold);
    std::vector<char> enclosedInBold(bold.ink.size(), 0);
    for (const auto& region : boldCounters) {
      for (int p : region) enclosedInBold[static_cast<std::size_t>(p)] = 1;
    }
    for (const auto& region : open) {
      int paper = 0;
      for (int p : region) paper += enclosedInBold[static_cast<std::size_t>(p)];
      EXPECT_GE(paper * 3, static_cast<int>(region.size()))
          << *c.text << ": a counter of " << region.size() << " pixels keeps " << paper;
    }
  }
}

TEST_F(BoldTextTest, BoldMovesNoCharacterAndNoLine) {
  // Two lines in a narrow box: each character's ink starts where the regular one starts.
  const std::string text = kHei + kHui + kPin + kHei + kHui + kPin;
  display.clearFrame();
  auto firstInkColumns = [&](bool bold) {
    display.clearFrame();
    display.drawText(Rect{kLeft, kTop, kLeft + 4 * kHeight, kTop + 3 * kHeight}, text, kHeight,
                     rgb(255, 255, 255), bold, 0);
    // For every cell of the two lines, the first inked column and the first inked row.
    std::vector<std::pair<int, int>> starts;
    for (int line = 0; line < 2; ++line) {
      for (int cell = 0; cell < 4; ++cell) {
        int column = -1, row = -1;
        for (int x = 0; x < kHeight && column < 0; ++x) {
          for (int y = 0; y < kHeight; ++y) {
            if (colourAt(display.frame(), kLeft + cell * kHeight + x, kTop + line * kHeight + y) ==
                kInk) {
              column = x;
              break;
            }
          }
        }
        for (int y = 0; y < kHeight && row < 0; ++y) {
          for (int x = 0; x < kHeight; ++x) {
            if (colourAt(display.frame(), kLeft + cell * kHeight + x, kTop + line * kHeight + y) ==
                kInk) {
              row = y;
              break;
            }
          }
        }
        starts.emplace_back(column, row);
      }
    }
    return starts;
  };
  const auto regular = firstInkColumns(false);
  const auto bold = firstInkColumns(true);
  EXPECT_EQ(bold, regular);
  // Four characters on the first line, two on the second, none in the empty cells.
  EXPECT_NE(regular[3].first, -1);
  EXPECT_NE(regular[5].first, -1);
  EXPECT_EQ(regular[6].first, -1);
}

}  // namespace
}  // namespace orvane
