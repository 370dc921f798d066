/*
 * Turns drawing requests given in cells into copies and lines on the map canvas surface. The
 * background stays on a surface of its own that no sprite, inversion or outline touches, so
 * restoreCell can bring back a cell by copying the same rectangle from it. loadBackground fills
 * just that surface; the canvas shows the new picture once composeCanvas has run.
 */
#include "battle/display_map_canvas.h"

#include "graphics/display.h"
#include "graphics/display_slots.h"

namespace orvane {

Rect cellRect(Cell c) {
  // Cell {2, 3} gives {80, 120, 120, 160}: right and bottom are where the next cells begin.
  const int left = c.x * kCellPixels;
  const int top = c.y * kCellPixels;
  return {left, top, left + kCellPixels, top + kCellPixels};
}

namespace {

// Black one-pixel lines along the top and left edge of every cell. Lines leave out their end
// points: nothing is drawn in column 799 or row 1199.
void drawGrid(Display& display) {
  for (int y = 0; y < kMapPixelHeight; y += kCellPixels) {
    display.drawLine(slot::kMapCanvas, 0, y, kMapPixelWidth - 1, y, 1, rgb(0, 0, 0));
  }
  for (int x = 0; x < kMapPixelWidth; x += kCellPixels) {
    display.drawLine(slot::kMapCanvas, x, 0, x, kMapPixelHeight - 1, 1, rgb(0, 0, 0));
  }
}

}  // namespace

void DisplayMapCanvas::loadBackground(std::string_view gamePath) {
  display_.loadBitmap(slot::kMapBackground, gamePath);
  display_.clearFrame();
}

void DisplayMapCanvas::composeCanvas() {
  display_.copyKeyed(slot::kMapCanvas, 0, 0, {0, 0, kMapPixelWidth, kMapPixelHeight},
                     slot::kMapBackground);
  drawGrid(display_);
}

void DisplayMapCanvas::restoreCell(Cell cell) {
  const Rect r = cellRect(cell);
  display_.copyKeyed(slot::kMapCanvas, r.left, r.top, r, slot::kMapBackground);
}

void DisplayMapCanvas::drawSprite(Cell cell, int picture, bool firstFrame) {
  const Rect to = cellRect(cell);
  // The two frames lie side by side in the sheet: picture 3, second frame, is read from {40, 120,
  // 80, 160}.
  const int left = firstFrame ? 0 : kCellPixels;
  const int top = picture * kCellPixels;
  display_.copyKeyed(slot::kMapCanvas, to.left, to.top,
                     {left, top, left + kCellPixels, top + kCellPixels}, slot::kUnitSprites);
}

void DisplayMapCanvas::invertCell(Cell cell) { display_.invertRect(slot::kMapCanvas, cellRect(cell)); }

void DisplayMapCanvas::outlineCell(Cell cell, std::uint32_t colour) {
  // Colour 0 is the canvas's usual pen: black.
  const Rect r = cellRect(cell);
  // The lines run head to tail, so the end point one leaves out is the start of the next.
  display_.drawLine(slot::kMapCanvas, r.left, r.top, r.right, r.top, 1, colour);
  display_.drawLine(slot::kMapCanvas, r.right, r.top, r.right, r.bottom, 1, colour);
  display_.drawLine(slot::kMapCanvas, r.right, r.bottom, r.left, r.bottom, 1, colour);
  display_.drawLine(slot::kMapCanvas, r.left, r.bottom, r.left, r.top, 1, colour);
}

}  // namespace orvane
