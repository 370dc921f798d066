#pragma once
#include <gtest/gtest.h>

#include "../graphics/surface_pixels.h"
#include "../graphics/test_bmp.h"
#include "graphics/display.h"
#include "platform/game_files.h"

namespace orvane::testing {

// Colour of FLM.BMP's tile (column tx, row ty) in the 3x3 grid.
inline std::uint32_t tileColour(int tx, int ty) {
  return static_cast<std::uint32_t>(0x200000 * (tx + 1) + 0x2000 * (ty + 1) + 0x11);
}

// A display with a data folder; FLM.BMP holds nine plain tiles, each with one transparent
// blue pixel at (5, 5) of the tile.
class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.create(800, 600, 64));
    display.setGameFiles(&files);
  }
  void writeFrameTiles() {
    BmpLayout layout;
    layout.width = 60;
    layout.height = 60;
    layout.pixel = [](int x, int y) {
      return (x % 20 == 5 && y % 20 == 5) ? 0x0000FFu : tileColour(x / 20, y / 20);
    };
    writeFile(dir.path() / "BMP" / "FLM.BMP", makeBmp(layout));
  }
  // Paints the frame one colour so that what a draw changes can be told apart.
  void paintFrame(std::uint32_t colour) {
    ASSERT_TRUE(display.createSurface(0, 800, 600, keyBlue));
    display.fillSurface(0, colour);
    display.blitToFrame(0, 0, Rect{0, 0, 800, 600}, 0);
  }
  std::uint32_t frameAt(int x, int y) const { return colourAt(display.frame(), x, y); }

  TempDataDir dir;
  GameFiles files{dir.path(), dir.path() / "SAVE"};
  Display display;
};

}  // namespace orvane::testing
