// What the display records as changed since the last present, and how the changed parts of a
// redrawn frame are found.
#include "graphics/frame_damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/display.h"

namespace orvane {
namespace {

// Copies the recorded rectangles into a vector, so that a test can compare the whole list, order
// included, with one EXPECT_EQ.
std::vector<Rect> rectsOf(const FrameDamage& d) { return {d.rects().begin(), d.rects().end()}; }

TEST(FrameDamage, RectanglesAreCutToTheFrameAndMergedWhereTheyTouch) {
  struct Case {
    const char* what;
    std::vector<Rect> added;
    std::vector<Rect> expected;
  };
  // Touching rectangles are replaced by the box around them, which may cover pixels nobody added:
  // {0, 0, 10, 10} and {5, 5, 15, 15} give {0, 0, 15, 15}. The bridge touches both earlier pieces,
  // so all three must end up as one.
  const Case cases[] = {
      {"apart", {{0, 0, 10, 10}, {20, 20, 30, 30}}, {{0, 0, 10, 10}, {20, 20, 30, 30}}},
      {"sharing an edge", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
      {"a bridge joins two", {{0, 0, 10, 10}, {30, 0, 40, 10}, {5, 2, 35, 4}}, {{0, 0, 40, 10}}},
      {"cut to the frame", {{-5, -5, 5, 5}, {95, 45, 120, 70}}, {{0, 0, 5, 5}, {95, 45, 100, 50}}},
      {"empty and outside", {{3, 3, 3, 9}, {100, 0, 120, 10}, {5, 5, 2, 2}}, {}},
  };
  for (const Case& c : cases) {
    FrameDamage d;
    // reset sets the size that rectangles are cut to and starts with nothing recorded, as the last
    // case relies on.
    d.reset(100, 50);
    for (const Rect& r : c.added) d.add(r);
    EXPECT_EQ(rectsOf(d), c.expected) << c.what;
    EXPECT_FALSE(d.whole()) << c.what;
  }
}

TEST(FrameDamage, ManyPiecesOrMostOfTheFrameBecomeTheWholeFrame) {
  FrameDamage d;
  d.reset(800, 600);
  // The loop adds one piece more than kMaxRects. They are 10 wide and start 40 apart, so the gaps
  // keep them from merging and the count alone forces the whole frame.
  for (int i = 0; i <= FrameDamage::kMaxRects; ++i) d.add({i * 40, 0, i * 40 + 10, 10});
  EXPECT_TRUE(d.whole());
  EXPECT_EQ(rectsOf(d), (std::vector<Rect>{{0, 0, 800, 600}}));
  d.clear();
  EXPECT_TRUE(d.empty());
  // clear keeps the frame size, so no new reset is needed. 800x500 is five sixths of the frame,
  // enough to count as all of it.
  d.add({0, 0, 800, 500});
  EXPECT_TRUE(d.whole());
}

// Two 8 x 8 pictures with their own pitches; `to` is brought up to date with `from`.
struct PicturePair {
  static constexpr int kSize = 8;
  // Rows are 10 pixels long here and 9 in `to`, though only 8 are picture. Using one pitch for
  // both would compare the wrong pixels from the second row on.
  std::vector<std::uint32_t> from = std::vector<std::uint32_t>(kSize * 10, 0x112233);
  std::vector<std::uint32_t> to = std::vector<std::uint32_t>(kSize * 9, 0x112233);
  // Changes only `from`, so that the next copy has a difference to find.
  void set(int x, int y, std::uint32_t v) { from[static_cast<std::size_t>(y * 10 + x)] = v; }
  bool same() const {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (from[static_cast<std::size_t>(y * 10 + x)] != to[static_cast<std::size_t>(y * 9 + x)])
          return false;
      }
    }
    return true;
  }
  std::vector<Rect> copy(Rect r) {
    FrameDamage found;
    found.reset(kSize, kSize);
    // The pitches are in bytes: 10 and 9 pixels of 4 bytes give 40 and 36.
    copyChangedParts(reinterpret_cast<const std::uint8_t*>(from.data()), 40,
                     reinterpret_cast<std::uint8_t*>(to.data()), 36, r, found);
    return rectsOf(found);
  }
};

TEST(CopyChangedParts, OnlyWhatDiffersIsFoundAndAfterwardsThePicturesAgree) {
  PicturePair p;
  EXPECT_EQ(p.copy({0, 0, 8, 8}), std::vector<Rect>{}) << "nothing differs";
  p.set(2, 1, 1);
  p.set(5, 3, 2);
  // Two separate differences are reported as the one box around them, with exclusive right and
  // bottom: columns 2 to 5 and rows 1 to 3.
  EXPECT_EQ(p.copy({0, 0, 8, 8}), (std::vector<Rect>{{2, 1, 6, 4}}));
  EXPECT_TRUE(p.same());
  // Outside the rectangle looked at nothing is copied.
  p.set(7, 7, 3);
  p.set(0, 0, 4);
  EXPECT_EQ(p.copy({4, 4, 8, 8}), (std::vector<Rect>{{7, 7, 8, 8}}));
  EXPECT_FALSE(p.same());
  // Pixel (7, 7) was copied by the call before, so only (0, 0) still differs.
  EXPECT_EQ(p.copy({0, 0, 8, 8}), (std::vector<Rect>{{0, 0, 1, 1}}));
  EXPECT_TRUE(p.same());
}

TEST(DisplayChanges, EveryWriteIntoTheFrameIsRecordedUntilThePresent) {
  Display display;
  ASSERT_TRUE(display.create(800, 600, 64));
  EXPECT_TRUE(display.changedSincePresent().whole()) << "a new frame is all new";
  display.present();
  EXPECT_TRUE(display.changedSincePresent().empty());
  bool listened = false;
  display.setPresentListener([&](const SDL_Surface&) {
    listened = true;
    // The record is still full while the listener runs and is emptied only afterwards, so a window
    // can read which parts to update. The 40x40 blit at (790, 590) is recorded as the 10x10 that
    // fits.
    EXPECT_EQ(rectsOf(display.changedSincePresent()), (std::vector<Rect>{{790, 590, 800, 600}}));
  });

  ASSERT_TRUE(display.createSurface(5, 40, 40, keyBlue));
  display.fillSurface(5, 0xFF0000);
  display.copyKeyed(6, 0, 0, {0, 0, 40, 40}, 5);  // into a slot: not the frame
  EXPECT_TRUE(display.changedSincePresent().empty());
  display.blitToFrame(790, 590, {0, 0, 40, 40}, 5);
  display.present();
  EXPECT_TRUE(listened);
  EXPECT_TRUE(display.changedSincePresent().empty());

  display.setPresentListener(nullptr);
  display.drawText({10, 20, 110, 60}, "A", 26, rgb(255, 255, 255), false, 0);
  // Text is recorded as its whole rectangle, not as the extent of its glyphs.
  EXPECT_EQ(rectsOf(display.changedSincePresent()), (std::vector<Rect>{{10, 20, 110, 60}}));
  display.clearFrame();
  EXPECT_TRUE(display.changedSincePresent().whole());
}

}  // namespace
}  // namespace orvane
