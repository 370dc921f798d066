#pragma once
#include <vector>

#include "comfort/battle_hud.h"

namespace orvane {

class BattleMap;
class Fleet;
class ListMenu;

// What the battle HUD shows of a battle: the turn and its limit, the ship to sink or the
// turns to hold, the escort to keep afloat (from the map's WIN and LOSE rules), and the cells
// of those ships where the view shows them (an enemy only where the fleet can see it).
BattleHud battleHudOf(const BattleMap& map);

// The weapon menu's figures beside its items: the fleet's weapon of each item (the last one,
// the cannon's charge, with the cannon's figures).
std::vector<MenuFigures> weaponMenuFigures(const ListMenu& menu, const Fleet& fleet);

}  // namespace orvane
