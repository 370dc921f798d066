/*
 * Drives Display through its public calls and reads single pixels back with colourAt. The usual
 * path is to create surfaces in numbered slots, fill them with known colours, copy them into
 * another slot or the frame, and compare pixels. Many checks come in pairs, the last pixel inside
 * an area and the first one outside it, so that a bound wrong by one shows. Slot numbers are
 * reused from test to test because each test gets a display of its own. colourAt drops the top
 * byte, so these comparisons cover only the 24 colour bits.
 */
#include "graphics/display.h"

#include <gtest/gtest.h>

#include "graphics/surface_ptr.h"
#include "surface_pixels.h"

namespace orvane {
namespace {

using testing::colourAt;
using testing::rawPixel;

// Raw pixel values as 0xRRGGBB, the form the fill calls take. drawLine takes an rgb() colour
// instead, and rgb(255, 0, 0) must read back as this red.
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t green = 0x00FF00;

// Gives each test a created 800x600 display with 64 slots, numbered 0 to 63. A failed assertion in
// SetUp keeps the test body from running, so the tests need not check creation again.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display.create(800, 600, 64)); }
  Display display;
};

TEST_F(DisplayTest, CreateTwiceFailsAndFrameStartsBlack) {
  EXPECT_FALSE(display.create(800, 600, 64));
  // The refused second create must leave the first frame in place, with its size unchanged.
  ASSERT_NE(display.frame(), nullptr);
  EXPECT_EQ(display.frame()->w, 800);
  EXPECT_EQ(display.frame()->h, 600);
  EXPECT_EQ(colourAt(display.frame(), 799, 599), 0u);
}

TEST_F(DisplayTest, SecondSurfaceInASlotReplacesTheFirst) {
  ASSERT_TRUE(display.createSurface(8, 600, 40, keyBlue));
  // The red fill makes the old surface recognisable: if the slot kept its pixels, the black check
  // below would fail.
  display.fillSurface(8, red);
  ASSERT_TRUE(display.createSurface(8, 30, 20, keyBlue));
  const SDL_Surface* s = display.surface(8);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 30);
  EXPECT_EQ(s->h, 20);
  EXPECT_EQ(colourAt(s, 0, 0), 0u);  // a fresh surface, not the old red one
  EXPECT_TRUE(display.loaded(8));
}

TEST_F(DisplayTest, FailedCreateLeavesTheSlotEmpty) {
  ASSERT_TRUE(display.createSurface(2, 10, 10, keyBlue));
  // A width of zero is refused, and by then the 10x10 surface that was in the slot is gone too. A
  // caller can't fall back on the old picture after a failed create.
  EXPECT_FALSE(display.createSurface(2, 0, 10, keyBlue));
  EXPECT_FALSE(display.loaded(2));
  // With 64 slots, 64 is the first number past the end and -1 the last one before the start.
  EXPECT_FALSE(display.createSurface(64, 10, 10, keyBlue));
  EXPECT_FALSE(display.createSurface(-1, 10, 10, keyBlue));
}

TEST_F(DisplayTest, FillsTakeRawPixelValuesAsTheyStand) {
  ASSERT_TRUE(display.createSurface(8, 600, 40, keyBlue));
  for (std::uint32_t value : {0xFFFFFFu, 0xFFFFu, 0xFF00u, 0x969600u}) {
    display.fillSurface(8, value);
    EXPECT_EQ(colourAt(display.surface(8), 599, 39), value);
  }
  display.fillSurface(8, 0xFFFF);
  // Rect is left, top, right, bottom, with right and bottom exclusive. The later 60-wide fill
  // covers x 0 to 59, so x = 60 still shows the 120-wide one and x = 120 the fill of the whole
  // surface.
  display.fillRect(8, Rect{0, 0, 120, 40}, 0xFF00);
  display.fillRect(8, Rect{0, 0, 60, 40}, 0x969600);
  EXPECT_EQ(colourAt(display.surface(8), 59, 20), 0x969600u);
  EXPECT_EQ(colourAt(display.surface(8), 60, 20), 0xFF00u);
  EXPECT_EQ(colourAt(display.surface(8), 120, 20), 0xFFFFu);
  display.fillSurface(8, 0x123456);
  display.clearFrame();
  EXPECT_EQ(colourAt(display.frame(), 10, 10), 0u);
}

TEST_F(DisplayTest, ColourMatchOfBlueIsTheColourBitsAlone) {
  ASSERT_TRUE(display.createSurface(4, 8, 8, keyBlue));
  EXPECT_EQ(display.colourMatch(4, rgb(0, 0, 255)), 0x000000FFu);
  EXPECT_EQ(display.colourMatch(4, rgb(255, 0, 0)), 0x00FF0000u);
  // Red lands in the high byte of the three: 10, 20, 30 are 0x0A, 0x14, 0x1E, and the top byte
  // stays zero.
  EXPECT_EQ(display.colourMatch(4, rgb(10, 20, 30)), 0x000A141Eu);
  EXPECT_EQ(display.colourMatch(5, keyBlue), CLR_INVALID);  // empty slot

  // The match follows the surface's format: blue on a 5-6-5 surface.
  SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
  ASSERT_NE(narrow, nullptr);
  // In 5-6-5 blue has the low five bits, so 255 becomes 31, which is 0x1F.
  EXPECT_EQ(colourMatch(narrow, keyBlue), 0x001Fu);
  SDL_FreeSurface(narrow);
}

TEST_F(DisplayTest, KeyedCopySkipsExactlyPureBlue) {
  ASSERT_TRUE(display.createSurface(1, 5, 1, keyBlue));
  ASSERT_TRUE(display.createSurface(0, 5, 1, keyBlue));
  display.fillSurface(0, green);
  // Pure blue, blue with the unused top byte set, and three near-blues.
  const std::uint32_t source[5] = {0x0000FF, 0xFF0000FF, 0x0000FE, 0x0100FF, 0x0001FF};
  // Each source value fills a rectangle one pixel wide, so pixel x of slot 1 holds source[x].
  for (int x = 0; x < 5; ++x) display.fillRect(1, Rect{x, 0, x + 1, 1}, source[x]);
  display.copyKeyed(0, 0, 0, Rect{0, 0, 5, 1}, 1);
  // This pointer is used again after slot 0 is refilled, which relies on fillSurface writing into
  // the existing surface and not replacing it.
  const SDL_Surface* dest = display.surface(0);
  EXPECT_EQ(colourAt(dest, 0, 0), green);
  // The key compares colour bits only: 0xFF0000FF counts as blue although its top byte is set, so
  // the green below stays.
  EXPECT_EQ(colourAt(dest, 1, 0), green);
  EXPECT_EQ(colourAt(dest, 2, 0), 0x0000FEu);
  EXPECT_EQ(colourAt(dest, 3, 0), 0x0100FFu);
  EXPECT_EQ(colourAt(dest, 4, 0), 0x0001FFu);

  // The opaque copy takes blue along.
  display.copyToFrame(0, 0, Rect{0, 0, 5, 1}, 1);
  EXPECT_EQ(colourAt(display.frame(), 0, 0), 0x0000FFu);
  // And the key still works afterwards.
  display.fillSurface(0, green);
  display.blitKeyed(0, 0, 0, Rect{0, 0, 5, 1}, 1);
  EXPECT_EQ(colourAt(dest, 0, 0), green);
}

TEST_F(DisplayTest, CutCopiesStopAtTheFrameSizeUncutOnesDoNot) {
  // The battle canvas is 800x1200; rows below 600 are drawn only by the uncut copy.
  ASSERT_TRUE(display.createSurface(4, 800, 1200, keyBlue));
  ASSERT_TRUE(display.createSurface(5, 800, 1200, keyBlue));
  display.fillSurface(5, red);

  display.blitKeyed(4, 0, 0, Rect{0, 0, 800, 1200}, 5);
  EXPECT_EQ(colourAt(display.surface(4), 799, 599), red);
  // blitKeyed stops at the frame's 600 rows even though the target slot has 1200, so row 600 keeps
  // the black of a fresh surface.
  EXPECT_EQ(colourAt(display.surface(4), 0, 600), 0u);

  display.blitKeyed(4, 760, 0, Rect{0, 0, 80, 40}, 5);  // cut at the frame's right edge
  // Rows 1160 to 1199 lie wholly below the frame's height. copyKeyed still reaches them, and its
  // 40 columns end at x = 39.
  display.copyKeyed(4, 0, 1160, Rect{0, 0, 40, 40}, 5);
  EXPECT_EQ(colourAt(display.surface(4), 0, 1199), red);
  EXPECT_EQ(colourAt(display.surface(4), 40, 1199), 0u);
  display.copyKeyed(4, 0, 0, Rect{0, 0, 800, 1200}, 5);
  EXPECT_EQ(colourAt(display.surface(4), 799, 1199), red);
}

TEST_F(DisplayTest, BlitToFrameCopiesTheRectangleFromItsCorner) {
  ASSERT_TRUE(display.createSurface(0, 1000, 700, keyBlue));
  display.fillSurface(0, red);
  // A single green pixel marks one known source position, so the checks can tell where the source
  // corner landed.
  display.fillRect(0, Rect{100, 50, 101, 51}, green);
  display.blitToFrame(0, 0, Rect{0, 0, 1000, 700}, 0);
  EXPECT_EQ(colourAt(display.frame(), 799, 599), red);
  EXPECT_EQ(colourAt(display.frame(), 100, 50), green);

  display.clearFrame();
  // The source rectangle now starts on the green mark, which must arrive at (10, 20). The area is
  // 100x100, so its last pixel is (109, 119) and (110, 120) is the first one left black.
  display.blitToFrame(10, 20, Rect{100, 50, 200, 150}, 0);
  EXPECT_EQ(colourAt(display.frame(), 10, 20), green);
  EXPECT_EQ(colourAt(display.frame(), 109, 119), red);
  EXPECT_EQ(colourAt(display.frame(), 110, 120), 0u);
  EXPECT_EQ(colourAt(display.frame(), 9, 20), 0u);
}

TEST_F(DisplayTest, CopiesFromOrToEmptySlotsDoNothing) {
  display.fillSurface(3, red);
  display.blitToFrame(0, 0, Rect{0, 0, 10, 10}, 3);
  display.copyKeyed(0, 0, 0, Rect{0, 0, 10, 10}, 3);
  ASSERT_TRUE(display.createSurface(1, 10, 10, keyBlue));
  display.fillSurface(1, red);
  display.copyKeyed(7, 0, 0, Rect{0, 0, 10, 10}, 1);
  // Slot 99 lies beyond the 64 slots, unlike 3 and 7, which are valid numbers with nothing in
  // them.
  display.copyToFrame(0, 0, Rect{0, 0, 10, 10}, 99);
  EXPECT_EQ(colourAt(display.frame(), 0, 0), 0u);
  // Filling an empty slot must not bring a surface into being there.
  EXPECT_FALSE(display.loaded(3));
}

// The display hands its own frame over (it copies nothing); the listener, as a window does,
// takes the one copy it shows.
TEST_F(DisplayTest, PresentHandsTheFrameToTheListenerWhichKeepsWhatWasShown) {
  int told = 0;
  SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888));
  ASSERT_TRUE(window);
  display.setPresentListener([&](const SDL_Surface& frame) {
    ++told;
    // Comparing addresses, not pixels, shows that the listener gets the frame itself. It has to
    // copy what it wants to keep, since later drawing changes the same pixels.
    EXPECT_EQ(&frame, display.frame());
    SDL_ConvertPixels(frame.w, frame.h, frame.format->format, frame.pixels, frame.pitch,
                      window->format->format, window->pixels, window->pitch);
  });
  ASSERT_TRUE(display.createSurface(0, 800, 600, keyBlue));
  display.fillSurface(0, 0x969600);
  display.blitToFrame(0, 0, Rect{0, 0, 800, 600}, 0);
  display.present();
  EXPECT_EQ(told, 1);
  const SDL_Surface* shown = window.get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->format->format, SDL_PIXELFORMAT_RGB888);
  EXPECT_EQ(colourAt(shown, 0, 0), 0x969600u);
  EXPECT_EQ(colourAt(shown, 799, 599), 0x969600u);
  // Drawing after present does not change what was shown.
  display.clearFrame();
  EXPECT_EQ(colourAt(shown, 400, 300), 0x969600u);
}

TEST_F(DisplayTest, ReleaseTwiceIsHarmlessAndEverythingAfterDoesNothing) {
  ASSERT_TRUE(display.createSurface(4, 800, 1200, keyBlue));
  display.release();
  display.release();
  EXPECT_FALSE(display.created());
  EXPECT_FALSE(display.loaded(4));
  EXPECT_EQ(display.frame(), nullptr);
  // These calls have no result to check; the test passes them if they return without touching the
  // surfaces that are gone.
  display.clearFrame();
  display.fillSurface(4, red);
  display.blitToFrame(0, 0, Rect{0, 0, 10, 10}, 4);
  display.present();
  display.drawText(Rect{0, 0, 100, 100}, "A", 26, rgb(0, 0, 0), true, 0);
  EXPECT_FALSE(display.createSurface(4, 10, 10, keyBlue));
  EXPECT_FALSE(display.loadBitmap(0, "BMP\\X.BMP"));
  // A released display can be created again.
  EXPECT_TRUE(display.create(800, 600, 64));
}

TEST_F(DisplayTest, FivePixelMarkerAndOnePixelGridLines) {
  ASSERT_TRUE(display.createSurface(0, 800, 600, keyBlue));
  display.fillSurface(0, 0xFFFFFF);
  display.drawLine(0, 150, 372, 150, 407, 5, rgb(255, 0, 0));
  const SDL_Surface* s = display.surface(0);
  // A width of 5 is centred on x = 150, two pixels to each side, which gives 148 to 152.
  for (int x = 148; x <= 152; ++x) EXPECT_EQ(colourAt(s, x, 390), red) << x;
  EXPECT_EQ(colourAt(s, 147, 390), 0xFFFFFFu);
  EXPECT_EQ(colourAt(s, 153, 390), 0xFFFFFFu);
  EXPECT_EQ(colourAt(s, 150, 372), red);
  // The wide line does paint its end row, 407, whereas the one-pixel lines below stop one pixel
  // short of their end.
  EXPECT_EQ(colourAt(s, 150, 407), red);

  ASSERT_TRUE(display.createSurface(4, 800, 1200, keyBlue));
  display.fillSurface(4, 0xFFFFFF);
  display.drawLine(4, 0, 40, 799, 40, 1, rgb(0, 0, 0));
  display.drawLine(4, 40, 0, 40, 1199, 1, rgb(0, 0, 0));
  const SDL_Surface* canvas = display.surface(4);
  EXPECT_EQ(colourAt(canvas, 0, 40), 0u);
  EXPECT_EQ(colourAt(canvas, 798, 40), 0u);
  EXPECT_EQ(colourAt(canvas, 799, 40), 0xFFFFFFu);  // the end point is left out
  EXPECT_EQ(colourAt(canvas, 0, 41), 0xFFFFFFu);
  EXPECT_EQ(colourAt(canvas, 40, 1198), 0u);
  EXPECT_EQ(colourAt(canvas, 40, 1199), 0xFFFFFFu);

  // A cell outline drawn corner to corner closes on itself.
  display.fillSurface(4, 0xFFFFFF);
  const int l = 80, t = 120, r = 120, b = 160;
  // Each side leaves out its end point, and the next side draws that pixel as its start: the top
  // misses (120, 120) and the right side supplies it. Reversing a single side would leave a corner
  // open.
  display.drawLine(4, l, t, r, t, 1, rgb(255, 0, 0));
  display.drawLine(4, r, t, r, b, 1, rgb(255, 0, 0));
  display.drawLine(4, r, b, l, b, 1, rgb(255, 0, 0));
  display.drawLine(4, l, b, l, t, 1, rgb(255, 0, 0));
  for (auto [x, y] : {std::pair{l, t}, {r, t}, {r, b}, {l, b}, {100, t}, {l, 140}}) {
    EXPECT_EQ(colourAt(canvas, x, y), red) << x << "," << y;
  }
  EXPECT_EQ(colourAt(canvas, 100, 140), 0xFFFFFFu);
}

TEST_F(DisplayTest, DiagonalLineCoversEachStep) {
  ASSERT_TRUE(display.createSurface(0, 20, 20, keyBlue));
  display.drawLine(0, 0, 0, 10, 10, 1, rgb(255, 255, 255));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(colourAt(display.surface(0), i, i), 0xFFFFFFu) << i;
  EXPECT_EQ(colourAt(display.surface(0), 10, 10), 0u);
  // No extra pixels are set beside the diagonal: it goes from (0, 0) straight to (1, 1).
  EXPECT_EQ(colourAt(display.surface(0), 1, 0), 0u);
}

TEST_F(DisplayTest, InvertingACellTwiceRestoresIt) {
  ASSERT_TRUE(display.createSurface(4, 800, 1200, keyBlue));
  display.fillSurface(4, 0x123456);
  display.fillRect(4, Rect{45, 45, 46, 46}, 0x0000FF);
  display.invertRect(4, Rect{40, 40, 80, 80});
  const SDL_Surface* s = display.surface(4);
  // Inverting flips all 24 colour bits, so 0x123456 becomes 0xFFFFFF - 0x123456 = 0xEDCBA9. A
  // second pass flips them back.
  EXPECT_EQ(colourAt(s, 40, 40), 0xEDCBA9u);
  EXPECT_EQ(colourAt(s, 79, 79), 0xEDCBA9u);
  EXPECT_EQ(colourAt(s, 45, 45), 0xFFFF00u);
  EXPECT_EQ(colourAt(s, 80, 80), 0x123456u);
  EXPECT_EQ(colourAt(s, 39, 40), 0x123456u);
  display.invertRect(4, Rect{40, 40, 80, 80});
  EXPECT_EQ(colourAt(s, 40, 40), 0x123456u);
  EXPECT_EQ(colourAt(s, 45, 45), 0x0000FFu);
  // The limit is the surface's own 800x1200, not the frame's 600 rows, so (799, 1199) is still
  // inverted.
  display.invertRect(4, Rect{780, 1180, 840, 1240});  // cut to the surface
  EXPECT_EQ(colourAt(s, 799, 1199), 0xEDCBA9u);
}

}  // namespace
}  // namespace orvane
