#pragma once
#include <string>
#include <vector>

#include "ui/panel.h"

namespace orvane {

class Unit;

// The box at the battle screen's right edge: one unit's name and five figures.
class StatusPanel : public Panel {
 public:
  StatusPanel() { StatusPanel::reset(); }

  void reset() override;
  // The background, then (with a unit) its six lines, 26 pixels apart.
  void draw(int px, int py) override;

  const Unit* statusUnit = nullptr;  // not owned: a unit of the battle's slots
};

// The six lines the panel shows for a unit, as GBK text.
std::vector<std::string> statusLines(const Unit& unit);

}  // namespace orvane
