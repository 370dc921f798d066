#pragma once
#include <cstdint>
#include <string_view>

#include "battle/grid.h"

namespace orvane {

// The drawing primitives the battle rules need on the map canvas. The rules decide what to
// draw and when; an implementation only puts pixels on its surfaces. A BattleMap with no
// canvas draws nothing, which is how the rules run in tests and without a window.
class MapCanvas {
 public:
  virtual ~MapCanvas() = default;

  // Loads "BMP\..." as the map background and clears the frame.
  virtual void loadBackground(std::string_view gamePath) = 0;
  // The background copied over the whole canvas, then the grid lines.
  virtual void composeCanvas() = 0;
  // One cell of the background copied back onto the canvas (no grid lines).
  virtual void restoreCell(Cell cell) = 0;
  // Sprite sheet row `picture`, first or second frame, onto the cell.
  virtual void drawSprite(Cell cell, int picture, bool firstFrame) = 0;
  // Complements every pixel of the cell; twice restores it.
  virtual void invertCell(Cell cell) = 0;
  // One-pixel outline around the cell; colour 0 draws it black.
  virtual void outlineCell(Cell cell, std::uint32_t colour) = 0;
};

}  // namespace orvane
