// What the battle map shows and when: the canvas at the start of a battle, the blinking
// sprites, single cells repainted after a move or a loss. The pixels go through `canvas`.
#include "battle/battle_map.h"
#include "battle/map_canvas.h"

namespace orvane {

void BattleMap::prepareMap() {
  if (canvas) canvas->composeCanvas();
  for (auto& column : cells) column.fill(0);
  for (int j = 0; j < kPlayerSlots; ++j) revealAround(cellOf(units[j]), units[j].sight);
  blinkTime = nowMs();
  blinkPhase = true;
  blinkUnits(false);
}

bool BattleMap::blinkUnits(bool switching) {
  if (switching) {
    const std::uint32_t now = nowMs();
    if (now - blinkTime <= static_cast<std::uint32_t>(kBlinkIntervalMs)) return false;
    blinkPhase = !blinkPhase;
    blinkTime = now;
  }
  for (int i = 0; i < slotsInUse(); ++i) {
    drawUnit(i, cellOf(units[i]), switching);
  }
  return true;
}

bool BattleMap::showsUnit(int slot) const {
  if (!isSlot(slot)) return false;
  const Unit& u = units[slot];
  if (u.gone != 0) return false;
  // Enemies show only on cells the player's ships can see; a sprite drawn earlier stays.
  return isPlayerSlot(slot) || (cellFlags(cellOf(u)) & kInSight) != 0;
}

void BattleMap::drawUnit(int slot, Cell cell, bool restoring) {
  if (!canvas || !onGrid(cell) || !showsUnit(slot)) return;
  const Unit& u = units[slot];
  if (restoring) canvas->restoreCell(cell);
  if (hasUnitPicture(u)) canvas->drawSprite(cell, u.picture, blinkPhase);
  if (restoring && (cellFlags(cell) & kHighlighted) != 0) canvas->invertCell(cell);
}

void BattleMap::repaintCell(Cell cell) {
  if (!onGrid(cell)) return;
  if (canvas) canvas->restoreCell(cell);
  const int u = unitAt(cell);
  if (u >= 0) drawUnit(u, cellOf(units[u]), false);
  if (!canvas) return;
  if ((cellFlags(cell) & kHighlighted) != 0) canvas->invertCell(cell);
  canvas->outlineCell(cell, 0);
}

void BattleMap::removeUnit(int slot) {
  if (!isSlot(slot)) return;
  units[slot].gone = 1;
  const Cell cell = cellOf(units[slot]);
  if (canvas && onGrid(cell)) canvas->restoreCell(cell);
}

}  // namespace orvane
