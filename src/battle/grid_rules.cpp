// Movement, sight and range highlights on the battle grid.
#include <algorithm>

#include "battle/battle_map.h"
#include "battle/map_canvas.h"

namespace orvane {

namespace {

// One cell of a travelling picture along one axis. Away from the grid nothing is seen, so the
// picture skips straight to where it shows again (or to its end): a unit placed far outside
// the grid must not take billions of ticks to arrive.
std::int32_t stepToward(std::int32_t from, std::int32_t to, std::int32_t lo, std::int32_t hi,
                        bool otherAxisOnGrid) {
  if (from == to) return from;
  if (!otherAxisOnGrid) return to;
  const std::int64_t next = std::int64_t{from} + (to > from ? 1 : -1);
  if (to > from) {
    if (next < lo) return std::min(to, lo);
    if (next > hi) return to;
  } else {
    if (next > hi) return std::max(to, hi);
    if (next < lo) return to;
  }
  return static_cast<std::int32_t>(next);
}

}  // namespace

Cell BattleMap::cellAt(int x, int y) const {
  return {static_cast<std::int32_t>((std::int64_t{x} + viewX) / kCellPixels),
          static_cast<std::int32_t>((std::int64_t{y} + viewY) / kCellPixels)};
}

std::int32_t* BattleMap::flagWord(Cell cell) {
  return onGrid(cell) ? &cells[cell.x][cell.y] : nullptr;
}

std::int32_t BattleMap::cellFlags(Cell cell) const {
  return onGrid(cell) ? cells[cell.x][cell.y] : 0;
}

bool BattleMap::seenByPlayer(Cell cell) const {
  // Every player slot counts with its own cell and sight, present or not.
  for (int j = 0; j < kPlayerSlots; ++j) {
    if (inRange(cellOf(units[j]), cell, units[j].sight)) return true;
  }
  return false;
}

void BattleMap::refreshSight(Cell cell) {
  std::int32_t* word = flagWord(cell);
  if (!word) return;
  if (seenByPlayer(cell)) {
    *word |= kInSight;
  } else {
    *word = 0;
  }
}

void BattleMap::revealAround(Cell centre, std::int64_t distance) {
  for (std::int32_t c = 0; c < kGridColumns; ++c) {
    for (std::int32_t r = 0; r < kGridRows; ++r) {
      if (inRange(centre, {c, r}, distance)) cells[c][r] |= kInSight;
    }
  }
}

int BattleMap::unitAt(Cell cell) {
  if (!onGrid(cell)) return -1;
  refreshSight(cell);
  if ((cells[cell.x][cell.y] & kInSight) == 0) return -1;
  for (int i = 0; i < slotsInUse(); ++i) {
    if (units[i].gone == 0 && cellOf(units[i]) == cell) return i;
  }
  return -1;
}

bool BattleMap::canMoveTo(Cell cell) {
  if (!onGrid(cell) || !isSlot(actingUnit)) return false;
  const Unit& mover = units[actingUnit];
  return unitAt(cell) == -1 && inRange(cellOf(mover), cell, mover.move);
}

void BattleMap::startMove(int slot, Cell destination) {
  if (!isSlot(slot)) return;
  Unit& u = units[slot];
  moverIndex = slot;
  moverX = u.x;
  moverY = u.y;
  setHome(u);
  u.x = destination.x;
  u.y = destination.y;
}

void BattleMap::stepMove() {
  if (!isSlot(moverIndex)) {
    moverIndex = -1;
    return;
  }
  const int slot = moverIndex;
  Unit& u = units[slot];
  const Cell left{moverX, moverY};
  // The picture travels along the columns first, then along the rows.
  if (moverX != u.x) {
    moverX = stepToward(moverX, u.x, 0, kGridColumns - 1, moverY >= 0 && moverY < kGridRows);
  } else if (moverY != u.y) {
    moverY = stepToward(moverY, u.y, 0, kGridRows - 1, moverX >= 0 && moverX < kGridColumns);
  }
  repaintCell(left);
  const Cell shown{moverX, moverY};
  if (shown == cellOf(u)) {
    // Arrived. Sight comes first, so an enemy arriving where the player can see it is drawn.
    if (isPlayerSlot(slot)) {
      revealAround(shown, u.sight);
    } else {
      refreshSight(shown);
    }
    moverIndex = -1;
  }
  drawUnit(slot, shown, false);
}

void BattleMap::undoMove(int slot) {
  if (!isSlot(slot)) return;
  Unit& u = units[slot];
  startMove(slot, {u.homeX, u.homeY});
  setHome(u);
}

void BattleMap::showRange(Cell centre, std::int64_t distance) {
  if (rangeShown) return;
  for (std::int32_t c = 0; c < kGridColumns; ++c) {
    for (std::int32_t r = 0; r < kGridRows; ++r) {
      if (!inRange(centre, {c, r}, distance)) continue;
      cells[c][r] |= kHighlighted;
      if (canvas) canvas->invertCell({c, r});
    }
  }
  rangeShown = true;
}

void BattleMap::clearHighlights() {
  for (std::int32_t c = 0; c < kGridColumns; ++c) {
    for (std::int32_t r = 0; r < kGridRows; ++r) {
      if ((cells[c][r] & kHighlighted) == 0) continue;
      // Sight goes with it; the next refreshSight or a ship's sight brings it back.
      cells[c][r] = 0;
      if (canvas) canvas->invertCell({c, r});
    }
  }
  rangeShown = false;
}

}  // namespace orvane
