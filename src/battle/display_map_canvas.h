#pragma once
#include "battle/map_canvas.h"

namespace orvane {

class BattleMap;
class Clock;
class Display;

// Display slots of the battle map.
inline constexpr int kMapCanvasSlot = 4;      // the composed map, 800 x 1200
inline constexpr int kMapBackgroundSlot = 5;  // the map file's BMP picture
inline constexpr int kUnitSpriteSlot = 6;     // UNIT.BMP: a 40-pixel row per picture, 2 frames

// Draws the battle map onto the BattleMap's display (map.display); nothing when it has none.
class DisplayMapCanvas final : public MapCanvas {
 public:
  void loadBackground(BattleMap& map, std::string_view gamePath) override;
  void composeCanvas(BattleMap& map) override;
  void restoreCell(BattleMap& map, Cell cell) override;
  void drawSprite(BattleMap& map, Cell cell, int picture, bool firstFrame) override;
  void invertCell(BattleMap& map, Cell cell) override;
  void outlineCell(BattleMap& map, Cell cell, std::uint32_t colour) override;
};

// The window's link to the battle: the map draws on `display` and blinks by `clock`.
void linkBattleMap(BattleMap& map, Display* display, const Clock* clock);

}  // namespace orvane
