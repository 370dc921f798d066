#include "battle/display_map_canvas.h"

#include "battle/battle_map.h"
#include "graphics/display.h"

namespace orvane {

namespace {

Rect cellRect(Cell c) {
  const int left = c.x * kCellPixels;
  const int top = c.y * kCellPixels;
  return {left, top, left + kCellPixels, top + kCellPixels};
}

// Black one-pixel lines along the top and left edge of every cell. Lines leave out their end
// points: nothing is drawn in column 799 or row 1199.
void drawGrid(Display& display) {
  for (int y = 0; y < kMapPixelHeight; y += kCellPixels) {
    display.drawLine(kMapCanvasSlot, 0, y, kMapPixelWidth - 1, y, 1, rgb(0, 0, 0));
  }
  for (int x = 0; x < kMapPixelWidth; x += kCellPixels) {
    display.drawLine(kMapCanvasSlot, x, 0, x, kMapPixelHeight - 1, 1, rgb(0, 0, 0));
  }
}

}  // namespace

void DisplayMapCanvas::loadBackground(BattleMap& map, std::string_view gamePath) {
  if (!map.display) return;
  map.display->loadBitmap(kMapBackgroundSlot, gamePath);
  map.display->clearFrame();
}

void DisplayMapCanvas::composeCanvas(BattleMap& map) {
  if (!map.display) return;
  map.display->copyKeyed(kMapCanvasSlot, 0, 0, {0, 0, kMapPixelWidth, kMapPixelHeight},
                         kMapBackgroundSlot);
  drawGrid(*map.display);
}

void DisplayMapCanvas::restoreCell(BattleMap& map, Cell cell) {
  if (!map.display) return;
  const Rect r = cellRect(cell);
  map.display->copyKeyed(kMapCanvasSlot, r.left, r.top, r, kMapBackgroundSlot);
}

void DisplayMapCanvas::drawSprite(BattleMap& map, Cell cell, int picture, bool firstFrame) {
  if (!map.display) return;
  const Rect to = cellRect(cell);
  const int left = firstFrame ? 0 : kCellPixels;
  const int top = picture * kCellPixels;
  map.display->copyKeyed(kMapCanvasSlot, to.left, to.top,
                         {left, top, left + kCellPixels, top + kCellPixels}, kUnitSpriteSlot);
}

void DisplayMapCanvas::invertCell(BattleMap& map, Cell cell) {
  if (map.display) map.display->invertRect(kMapCanvasSlot, cellRect(cell));
}

void DisplayMapCanvas::outlineCell(BattleMap& map, Cell cell, std::uint32_t colour) {
  if (!map.display) return;
  // Colour 0 is the canvas's usual pen: black.
  const Rect r = cellRect(cell);
  Display& d = *map.display;
  d.drawLine(kMapCanvasSlot, r.left, r.top, r.right, r.top, 1, colour);
  d.drawLine(kMapCanvasSlot, r.right, r.top, r.right, r.bottom, 1, colour);
  d.drawLine(kMapCanvasSlot, r.right, r.bottom, r.left, r.bottom, 1, colour);
  d.drawLine(kMapCanvasSlot, r.left, r.bottom, r.left, r.top, 1, colour);
}

void linkBattleMap(BattleMap& map, Display* display, const Clock* clock) {
  static DisplayMapCanvas canvas;  // holds nothing: everything it needs is on the map
  map.display = display;
  map.clock = clock;
  map.canvas = display ? &canvas : nullptr;
}

}  // namespace orvane
