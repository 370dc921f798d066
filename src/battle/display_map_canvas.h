#pragma once
#include "battle/map_canvas.h"
#include "graphics/colour.h"

namespace orvane {

class Display;

// Where a cell lies on the map canvas, in pixels.
Rect cellRect(Cell cell);

// The battle map drawn onto a Display: the composed map in slot::kMapCanvas, its background
// in slot::kMapBackground, the sprites from slot::kUnitSprites. The battle view owns one and
// hands it to the rules as their MapCanvas; the display must outlive it.
class DisplayMapCanvas final : public MapCanvas {
 public:
  explicit DisplayMapCanvas(Display& display) : display_(display) {}

  Display& display() const { return display_; }

  void loadBackground(std::string_view gamePath) override;
  void composeCanvas() override;
  void restoreCell(Cell cell) override;
  void drawSprite(Cell cell, int picture, bool firstFrame) override;
  void invertCell(Cell cell) override;
  void outlineCell(Cell cell, std::uint32_t colour) override;

 private:
  Display& display_;
};

}  // namespace orvane
