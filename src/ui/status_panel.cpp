/*
 * Turns a unit into six lines of GBK text, its name and then five labelled figures, and draws them
 * one below another over the panel's background. The lines are built afresh on each draw, so a
 * change in the unit shows at the next draw without the panel being told.
 */
#include "ui/status_panel.h"

#include "graphics/display_slots.h"

#include <cstdio>

#include "data/records.h"

namespace orvane {

namespace {

// Labels of two characters are followed by three spaces, of three by one, so that the
// numbers line up in the fixed-pitch face.
constexpr const char* durabilityFormat = "\xC4\xCD\xBE\xC3\xC1\xA6 %3d ";  // 耐久力
constexpr const char* moveFormat = "\xD2\xC6\xB6\xAF\xC1\xA6 %3d ";        // 移动力
constexpr const char* armourFormat = "\xD7\xB0\xBC\xD7   %3d ";            // 装甲
constexpr const char* attackFormat = "\xB9\xA5\xBB\xF7\xC1\xA6 %3d ";      // 攻击力
constexpr const char* rangeFormat = "\xC9\xE4\xB3\xCC   %3d ";             // 射程

std::string formatFigure(const char* format, std::int32_t value) {
  char buffer[64];
  // The longest result is 19 bytes: a seven-byte label part, eleven for -2147483648 and a closing
  // space, so n stays below the buffer's 64.
  int n = std::snprintf(buffer, sizeof buffer, format, static_cast<int>(value));
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace

std::vector<std::string> statusLines(const Unit& unit) {
  return {
      nameText(unit.name),
      formatFigure(durabilityFormat, unit.durability),
      formatFigure(moveFormat, unit.move),
      formatFigure(armourFormat, unit.armour),
      formatFigure(attackFormat, unit.weapon.attack),
      formatFigure(rangeFormat, unit.weapon.range),
  };
}

void StatusPanel::reset() {
  // The base goes first, since it would overwrite the position, size and slot set below.
  Panel::reset();
  x = 590;
  y = 30;
  width = 180;
  height = 520;
  surfaceSlot = slot::kStatusPanel;
  statusUnit = nullptr;
}

void StatusPanel::draw(int px, int py) {
  Panel::draw(px, py);
  if (statusUnit == nullptr) return;
  std::vector<std::string> lines = statusLines(*statusUnit);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    drawTextFrom(lines[i], px, py + textHeight * static_cast<int>(i));
  }
}

}  // namespace orvane
