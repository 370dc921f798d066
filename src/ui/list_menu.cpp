/*
 * Lays out a column of text rows, draws it over a framed background and turns a mouse point into
 * an item number. setup starts the list and addItem adds one row of height at a time; draw then
 * settles width and position, rebuilds the background and paints the rows. Hit results are
 * 1-based, while the drawing methods take 0-based indexes.
 */
#include "ui/list_menu.h"

#include <algorithm>

#include "graphics/display.h"

namespace orvane {

namespace {
constexpr int menuSlot = slot::kMenu;
constexpr int frameRightEdge = 800;
constexpr int movedMenuX = 21;
}  // namespace

void ListMenu::reset() {
  Panel::reset();
  itemHeight = 0;
  for (auto& item : items) item.clear();
  count = 0;
  highlight = 0;
}

void ListMenu::setup(int slotBase, int menuWidth, int menuItemHeight, int menuX, int menuY,
                     std::string_view firstItem) {
  for (auto& item : items) item.clear();
  count = 0;
  highlight = 0;
  width = menuWidth;
  itemHeight = menuItemHeight;
  height = menuItemHeight;
  surfaceSlot = slotBase + menuSlot;
  x = menuX;
  y = menuY;
  items[0] = std::string(firstItem);
  count = 1;
}

bool ListMenu::addItem(std::string_view text) {
  if (count >= maxItems) return false;
  height += itemHeight;
  items[static_cast<std::size_t>(count)] = std::string(text);
  ++count;
  return true;
}

int ListMenu::fitWidth(int& px) {
  int result = width;
  for (int i = 0; i < count; ++i) {
    // Ten bytes need (10 / 2 + 1) * 26 = 156 pixels.
    int need = (static_cast<int>(items[static_cast<std::size_t>(i)].size()) / 2 + 1) * textHeight;
    result = std::max(result, need);
  }
  // At width 156, x = 624 reaches 800 and is moved, while 623 stays.
  if (px + result + 20 >= frameRightEdge) px = movedMenuX;
  return result;
}

void ListMenu::drawItem(int i) {
  if (i < 0 || i >= maxItems) return;
  drawText(items[static_cast<std::size_t>(i)],
           Rect{x, y + i * itemHeight, x + width, y + (i + 1) * itemHeight}, DT_CENTER);
}

void ListMenu::drawItemHighlighted(int i, ColourRef c) {
  ColourRef old = setTextColour(c);
  drawItem(i);
  setTextColour(old);
}

int ListMenu::hitTest(int px, int py) const {
  if (px < x || px >= x + width || count == 0) return 0;
  for (int i = 0; i < count; ++i) {
    // With y = 100 and itemHeight = 30, py = 130 gives item 1, 131 gives item 2 and 100 gives
    // none.
    if (y + i * itemHeight < py && py <= y + (i + 1) * itemHeight) return i + 1;
  }
  return 0;
}

void ListMenu::draw(int, int) {
  if (count == 0) return;
  // This may change x through the reference, so it has to come before the panel and its items are
  // placed.
  width = fitWidth(x);
  buildBackground(surfaceSlot, width, height);
  Panel::draw(x, y);
  for (int i = 0; i < count; ++i) drawItem(i);
}

void fillMenu(ListMenu& menu, int menuWidth, int menuItemHeight, int menuX, int menuY,
              std::span<const std::string_view> texts) {
  if (texts.empty()) return;
  menu.setup(0, menuWidth, menuItemHeight, menuX, menuY, texts.front());
  for (std::size_t i = 1; i < texts.size() && !texts[i].empty(); ++i) menu.addItem(texts[i]);
  menu.buildBackground(menu.surfaceSlot, menu.width, menu.height);
  menu.highlight = 0;
}

}  // namespace orvane
