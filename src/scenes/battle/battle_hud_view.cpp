/*
 * Derives what the HUD overlay shows from the battle's current state, changing neither the map nor
 * the fleet. battleHudOf turns the win and lose rules into turn limits, ship names and marks; each
 * mark passes through markIfShown, then cellOnFrame, which converts map pixels to frame pixels.
 * weaponMenuFigures separately pairs menu rows with fleet weapons by index.
 */
#include "scenes/battle/battle_hud_view.h"

#include <algorithm>

#include "battle/battle_map.h"
#include "battle/grid.h"
#include "data/fleet.h"
#include "ui/list_menu.h"

namespace orvane {

namespace {

// A unit's cell on the frame, when the view shows some of it.
std::optional<Rect> cellOnFrame(const BattleMap& map, const Unit& unit) {
  const int left = unit.x * kCellPixels - map.viewX;
  const int top = unit.y * kCellPixels - map.viewY;
  const Rect cell{left, top, left + kCellPixels, top + kCellPixels};
  // Edges are exclusive: a cell ending at 0 or starting at kViewWidth shares no pixel with the
  // view.
  if (cell.right <= 0 || cell.bottom <= 0 || cell.left >= kViewWidth || cell.top >= kViewHeight) {
    return std::nullopt;
  }
  // Left and top may be negative for a partly scrolled-off cell; the right edge stops where the
  // status panel begins.
  return Rect{cell.left, cell.top, std::min(cell.right, kViewWidth), cell.bottom};
}

void markIfShown(const BattleMap& map, int slot, BattleHud& hud) {
  if (!map.present(slot)) return;
  const Unit& unit = map.units[static_cast<std::size_t>(slot)];
  const Cell cell = BattleMap::cellOf(unit);
  // Must precede the cellFlags lookup, since a damaged map can place a unit off the grid.
  if (!onGrid(cell)) return;
  if (isEnemySlot(slot) && (map.cellFlags(cell) & kInSight) == 0) return;
  if (auto rect = cellOnFrame(map, unit)) hud.marks.push_back(*rect);
}

}  // namespace

BattleHud battleHudOf(const BattleMap& map) {
  BattleHud hud;
  hud.turn = map.turn;
  if (map.winRule == 2 && map.winNumber > 0) {
    hud.holdTurns = map.winNumber;
    hud.turnLimit = map.winNumber;
  }
  if (map.loseRule == 2 && map.loseNumber > 0) {
    // The earlier limit wins: holding 10 turns with a loss at 8 gives holdTurns 10 and turnLimit
    // 8.
    hud.turnLimit = hud.turnLimit > 0 ? std::min(hud.turnLimit, map.loseNumber) : map.loseNumber;
  }
  if (map.winRule == 1 && map.winNumber >= 0 && map.winNumber < kMaxEnemies) {
    const int slot = kFirstEnemySlot + map.winNumber;
    // The name is set even when the enemy is unseen or no longer present; only the mark depends on
    // that.
    if (slot < map.slotsInUse()) {
      hud.sinkName = nameText(map.units[static_cast<std::size_t>(slot)].name);
      markIfShown(map, slot, hud);
    }
  }
  // The flagship's loss always loses: an escort named by the rule is the one to mention.
  if (map.loseRule == 1 && map.loseNumber > kFlagshipSlot && map.loseNumber < kPlayerSlots &&
      map.present(map.loseNumber)) {
    // Unlike winNumber, which counts from the first enemy slot, loseNumber is itself a slot.
    hud.protectName = nameText(map.units[static_cast<std::size_t>(map.loseNumber)].name);
    markIfShown(map, map.loseNumber, hud);
  }
  return hud;
}

std::vector<MenuFigures> weaponMenuFigures(const ListMenu& menu, const Fleet& fleet) {
  std::vector<MenuFigures> figures;
  const int items = std::min<int>(menu.count, weaponCount);
  // Right of the menu's frame, which lies 20 pixels outside its text area.
  const int left = menu.x + menu.width + 24;
  for (int i = 0; i < items; ++i) {
    const WeaponType& w = fleet.weapons[static_cast<std::size_t>(i)];
    const int top = menu.y + i * menu.itemHeight;
    figures.push_back({Rect{left, top, kViewWidth, top + menu.itemHeight},
                       weaponFigureWords(w.attack, w.range, w.ammo, w.maxAmmo)});
  }
  return figures;
}

}  // namespace orvane
