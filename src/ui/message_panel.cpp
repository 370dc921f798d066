#include "ui/message_panel.h"

#include "graphics/display_slots.h"

namespace orvane {

void MessagePanel::reset() {
  Panel::reset();
  text.clear();
  x = 100;
  y = 430;
  width = 600;
  height = 105;
  surfaceSlot = slot::kMessagePanel;
}

void MessagePanel::draw(int px, int py) {
  // An empty line leaves the scene behind it visible.
  if (text.empty()) return;
  Panel::draw(px, py);
  drawTextFrom(text, px, py);
}

}  // namespace orvane
