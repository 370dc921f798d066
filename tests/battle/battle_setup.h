#pragma once
#include "battle/battle_map.h"

namespace orvane::testing {

// Puts a present unit in a slot, at a cell, with the figures the rules read.
inline Unit& placeUnit(BattleMap& map, int slot, Cell cell, int move = 3, int sight = 10,
                       int range = 2) {
  Unit& u = map.units[slot];
  u.reset();
  u.gone = 0;
  u.x = u.homeX = cell.x;
  u.y = u.homeY = cell.y;
  u.move = move;
  u.sight = sight;
  u.weapon.range = range;
  u.picture = slot < 4 ? slot : 4;
  if (map.unitCount <= slot) map.unitCount = slot + 1;
  if (map.unitCount < 4) map.unitCount = 4;
  return u;
}

// The empty player slots lie on (0, 0) with sight 1; tests that need a dark corner move them.
inline void hideEmptyPlayerSlots(BattleMap& map) {
  for (int j = 0; j < 4; ++j) {
    if (map.units[j].gone) {
      map.units[j].x = map.units[j].y = 1000;
      map.units[j].sight = 0;
    }
  }
}

}  // namespace orvane::testing
