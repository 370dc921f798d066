/*
 * Draws a framed box and text onto the frame through the display. buildBackground composes the box
 * in a surface slot from 20-pixel tiles, and draw copies whatever that slot holds. Until a display
 * is set, and again after reset, drawing and building do nothing.
 */
#include "ui/panel.h"

#include "graphics/display.h"

namespace orvane {

namespace {

constexpr int tile = 20;
constexpr int tilesSlot = slot::kFrameTiles;
// White in the surfaces' 32-bit format.
constexpr std::uint32_t backgroundWhite = 0xFFFFFF;

// Rounds up: 105 pixels fill 5 tiles and need a sixth.
int tilesFor(int pixels) { return pixels / tile + (pixels % tile != 0 ? 1 : 0); }

}  // namespace

void Panel::reset() {
  x = 0;
  y = 0;
  width = 0;
  height = 0;
  surfaceSlot = 0;
  keyColour = keyBlue;
  display = nullptr;
  textColour = rgb(10, 10, 10);
}

// The border is one tile thick, so the copy starts 20 pixels up and left, putting the inner area
// at (px, py).
void Panel::draw(int px, int py) {
  if (display == nullptr) return;
  // The surface's last column and row are left out of the copy.
  display->copyToFrame(px - tile, py - tile, Rect{0, 0, width + 39, height + 39}, surfaceSlot);
}

void Panel::redraw() { draw(x, y); }

void Panel::setKeyColour(ColourRef c) { keyColour = c; }

void Panel::drawText(std::string_view text, Rect rect, unsigned format) {
  if (display == nullptr) return;
  display->drawText(rect, text, textHeight, textColour, true, format);
}

// The right and bottom edges come from the panel's own x and y, so a different left or top changes
// the size of the text area.
void Panel::drawTextFrom(std::string_view text, int left, int top) {
  drawText(text, Rect{left, top, x + width, y + height}, DT_LEFT);
}

void Panel::drawTextAtOrigin(std::string_view text) { drawTextFrom(text, x, y); }

ColourRef Panel::setTextColour(ColourRef c) {
  ColourRef old = textColour;
  textColour = c;
  return old;
}

bool Panel::buildBackground(int slot, int w, int h) {
  if (display == nullptr) return false;
  const int tw = tilesFor(w);
  const int th = tilesFor(h);
  const int surfaceWidth = (tw + 2) * tile;
  const int surfaceHeight = (th + 2) * tile;
  if (!display->createSurface(slot, surfaceWidth, surfaceHeight, keyColour)) return false;
  // The fields change only once the surface exists, so a failed call leaves them as they were. A
  // width of 156 becomes 8 tiles, 160 pixels, on a surface 200 wide.
  surfaceSlot = slot;
  width = tw * tile;
  height = th * tile;

  display->loadFrameTiles();
  display->fillSurface(slot, backgroundWhite);
  const int right = surfaceWidth - tile;
  const int bottom = surfaceHeight - tile;
  // Counting starts at 1 because tile 0 of each edge is a corner, drawn last.
  for (int i = 1; i <= th; ++i) {
    display->copyKeyed(slot, 0, tile * i, Rect{0, 20, 20, 40}, tilesSlot);
    display->copyKeyed(slot, right, tile * i, Rect{40, 20, 60, 40}, tilesSlot);
  }
  for (int i = 1; i <= tw; ++i) {
    display->copyKeyed(slot, tile * i, 0, Rect{20, 0, 40, 20}, tilesSlot);
    display->copyKeyed(slot, tile * i, bottom, Rect{20, 40, 40, 60}, tilesSlot);
  }
  display->copyKeyed(slot, 0, 0, Rect{0, 0, 20, 20}, tilesSlot);
  display->copyKeyed(slot, right, 0, Rect{40, 0, 60, 20}, tilesSlot);
  display->copyKeyed(slot, 0, bottom, Rect{0, 40, 20, 60}, tilesSlot);
  display->copyKeyed(slot, right, bottom, Rect{40, 40, 60, 60}, tilesSlot);
  return true;
}

}  // namespace orvane
