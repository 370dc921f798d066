/*
 * Runs a BattleMap against a real Display and checks the pixels that DisplayMapCanvas leaves on
 * the map canvas. The map decides what to draw and calls the canvas, which works on the display's
 * surface slots; the tests read the result straight from the canvas slot. Flat colours for the
 * background and the two sprite frames let one pixel tell what was drawn in a cell. A virtual
 * clock drives the blinking, so time passes just when a test advances it.
 */
#include "battle/display_map_canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "battle/battle_map.h"
#include "battle_setup.h"
#include "graphics/display.h"
#include "graphics/display_slots.h"
#include "platform/clock.h"
#include "platform/game_files.h"

namespace orvane {
namespace {

constexpr std::uint32_t kBackground = 0x102030;
constexpr std::uint32_t kFirstFrame = 0x00C000;
constexpr std::uint32_t kSecondFrame = 0xC00000;

// A display with a plain background, and sprites whose two frames are flat colours.
class DisplayMapCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.create());
    ASSERT_TRUE(display.createSurface(slot::kMapCanvas, 800, 1200, keyBlue));
    ASSERT_TRUE(display.createSurface(slot::kMapBackground, 800, 1200, keyBlue));
    // One row of 40 pixels per picture, 23 rows, with the two blink frames side by side in 80
    // pixels.
    ASSERT_TRUE(display.createSurface(slot::kUnitSprites, 80, 23 * 40, keyBlue));
    display.fillSurface(slot::kMapBackground, kBackground);
    display.fillRect(slot::kUnitSprites, {0, 0, 40, 23 * 40}, kFirstFrame);
    display.fillRect(slot::kUnitSprites, {40, 0, 80, 23 * 40}, kSecondFrame);
    // Blue, the key colour, is left out of the copy: the sprite's corner shows through.
    display.fillRect(slot::kUnitSprites, {0, 0, 2, 2}, 0x0000FF);
    map.canvas = &canvas;
    map.clock = &clock;
    // Sight 4 reaches the enemy at (4, 4), as 2 + 1 = 3 cells, but not the one at (12, 20), 10 +
    // 17 = 27 cells away.
    testing::placeUnit(map, 0, {2, 3}, 3, 4);
    testing::hideEmptyPlayerSlots(map);
    testing::placeUnit(map, 4, {4, 4});    // distance 3: in sight
    testing::placeUnit(map, 5, {12, 20});  // far out of sight
  }

  std::uint32_t pixel(int x, int y) const {
    const SDL_Surface* s = display.surface(slot::kMapCanvas);
    // The pitch is in bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  // The default offset is the middle of a 40-pixel cell, clear of the grid lines on its left and
  // top edges.
  std::uint32_t inCell(Cell c, int dx = 20, int dy = 20) const {
    return pixel(c.x * 40 + dx, c.y * 40 + dy);
  }

  Display display;
  // The canvas is built from the display, so the display must be declared first.
  DisplayMapCanvas canvas{display};
  VirtualClock clock{1000};
  BattleMap map;
};

TEST_F(DisplayMapCanvasTest, PrepareMapDrawsGridAndUnitsInSight) {
  map.prepareMap();
  EXPECT_EQ(inCell({2, 3}), kFirstFrame);
  // The sprite's keyed corner lets the background and the grid line beneath show.
  EXPECT_EQ(inCell({2, 3}, 1, 1), kBackground);
  EXPECT_EQ(inCell({2, 3}, 0, 1), 0u);
  // The keyed square ends before pixel 2, so this is the sprite's first visible pixel.
  EXPECT_EQ(inCell({2, 3}, 2, 2), kFirstFrame);
  EXPECT_EQ(inCell({4, 4}), kFirstFrame);
  EXPECT_EQ(inCell({12, 20}), kBackground);  // hidden enemy
  EXPECT_EQ(inCell({7, 7}), kBackground);
  // 280 is 7 × 40, the left edge of column 7; the next check reads row 7's top edge.
  EXPECT_EQ(pixel(280, 300), 0u);  // grid lines
  EXPECT_EQ(pixel(300, 280), 0u);
  EXPECT_EQ(pixel(281, 300), kBackground);
  EXPECT_EQ(pixel(798, 1160), 0u);
  EXPECT_EQ(pixel(799, 1160), kBackground);  // lines leave out their end points
  EXPECT_EQ(pixel(760, 1199), kBackground);
}

TEST_F(DisplayMapCanvasTest, SpritesSwitchFrameEveryHalfSecond) {
  map.prepareMap();
  // Exactly 500 ms is not enough; the frame changes at 501.
  clock.advance(500);
  EXPECT_FALSE(map.blinkUnits(true));
  EXPECT_EQ(inCell({2, 3}), kFirstFrame);
  clock.advance(1);
  EXPECT_TRUE(map.blinkUnits(true));
  EXPECT_EQ(inCell({2, 3}), kSecondFrame);
  EXPECT_EQ(inCell({4, 4}), kSecondFrame);
  EXPECT_EQ(inCell({12, 20}), kBackground);
}

TEST_F(DisplayMapCanvasTest, HighlightInvertsAndClearingRestores) {
  map.prepareMap();
  map.showRange({2, 3}, 1);
  // Inverting flips all colour bits: 0x00C000 becomes 0xFF3FFF.
  EXPECT_EQ(inCell({2, 3}), ~kFirstFrame & 0xFFFFFF);
  EXPECT_EQ(inCell({3, 3}), ~kBackground & 0xFFFFFF);
  EXPECT_EQ(inCell({3, 3}, 0, 10), 0xFFFFFFu);  // the inverted grid line
  clock.advance(501);
  map.blinkUnits(true);  // a blink keeps the highlight on the unit's cell
  EXPECT_EQ(inCell({2, 3}), ~kSecondFrame & 0xFFFFFF);
  map.clearHighlights();
  // Clearing brings back the frame the blink switched to, not the one shown when the highlight was
  // set.
  EXPECT_EQ(inCell({2, 3}), kSecondFrame);
  EXPECT_EQ(inCell({3, 3}), kBackground);
  EXPECT_EQ(inCell({3, 3}, 0, 10), 0u);
}

TEST_F(DisplayMapCanvasTest, MoveRepaintsTheCellLeftWithItsOutline) {
  map.prepareMap();
  map.startMove(0, {3, 3});
  // The target is one cell away, so a single step ends the move and resets moverIndex.
  map.stepMove();
  EXPECT_EQ(map.moverIndex, -1);
  EXPECT_EQ(inCell({2, 3}), kBackground);
  EXPECT_EQ(inCell({2, 3}, 0, 20), 0u);   // outline: left edge
  EXPECT_EQ(inCell({2, 3}, 20, 0), 0u);   // top edge
  EXPECT_EQ(inCell({3, 3}), kFirstFrame);
}

TEST_F(DisplayMapCanvasTest, DestroyedUnitLeavesPlainBackground) {
  map.prepareMap();
  map.removeUnit(4);
  EXPECT_EQ(inCell({4, 4}), kBackground);
  EXPECT_EQ(inCell({4, 4}, 0, 20), kBackground);  // no grid line either
  EXPECT_EQ(map.units[4].gone, 1);
}

TEST_F(DisplayMapCanvasTest, WithoutDisplayNothingIsDrawn) {
  map.canvas = nullptr;
  map.prepareMap();
  EXPECT_EQ(inCell({2, 3}), 0u);  // the new canvas is still all black
  EXPECT_EQ(map.canvas, nullptr);
}

TEST_F(DisplayMapCanvasTest, MapFileLoadsItsBackgroundIntoSlotFive) {
  const auto dir = std::filesystem::temp_directory_path() / "orvane_battle_view_background";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "MAP");
  std::filesystem::create_directories(dir / "BMP");
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 24, SDL_PIXELFORMAT_BGR24);
  ASSERT_NE(picture, nullptr);
  SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 1, 2, 3));
  // The name on disk is in capitals while the map file says sea.bmp, so the lookup has to ignore
  // case.
  ASSERT_EQ(SDL_SaveBMP(picture, (dir / "BMP" / "SEA.BMP").c_str()), 0);
  SDL_FreeSurface(picture);
  // The unnamed stream closes at the end of this statement, so the file is complete before loadMap
  // reads it.
  std::ofstream(dir / "MAP" / "MAP4.DAT") << "BMP=sea.bmp\nBMP=missing.bmp\n";

  GameFiles files(dir, dir / "save");
  display.setGameFiles(&files);
  Fleet fleet;
  ASSERT_TRUE(map.loadMap(4, fleet, files));
  // The second line names a missing picture: slot 5 keeps the first.
  EXPECT_EQ(display.slotInfo(slot::kMapBackground).width, 64);
  EXPECT_EQ(display.slotInfo(slot::kMapBackground).height, 48);
  // The name follows the last BMP line even though its picture did not load.
  EXPECT_EQ(nameText(map.backgroundFile), "missing.bmp");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane
