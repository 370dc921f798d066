#include "shell/state_json.h"

#include "shell/game_shell.h"
#include "battle/battle_fields.h"
#include "data/fleet_fields.h"
#include "platform/gbk.h"

namespace orvane {

namespace {

using nlohmann::json;

// Adds a lister's fields to an object: plain fields as numbers, list fields as arrays.
FieldFn into(json& object) {
  return [&object](std::string_view field, int index, std::int64_t value) {
    const std::string key(field);
    if (index < 0) {
      object[key] = value;
    } else {
      json& list = object[key];
      if (!list.is_array()) list = json::array();
      if (static_cast<std::size_t>(index) >= list.size()) list.get_ref<json::array_t&>().resize(index + 1);
      list[index] = value;
    }
  };
}

json weaponJson(const WeaponType& weapon) {
  json out = json::object();
  out["name"] = gbkToUtf8(nameText(weapon.name));
  forEachWeaponField(weapon, into(out));
  return out;
}

json unitJson(const Unit& unit) {
  json out = json::object();
  out["name"] = gbkToUtf8(nameText(unit.name));
  forEachUnitField(unit, into(out));
  out["weapon"] = weaponJson(unit.weapon);
  return out;
}

json fleetJson(const Fleet& fleet) {
  json out = unitJson(fleet);
  json weapons = json::array();
  for (const WeaponType& weapon : fleet.weapons) weapons.push_back(weaponJson(weapon));
  out["weapons"] = std::move(weapons);
  forEachFleetField(fleet, into(out));
  return out;
}

json battleJson(const BattleMap& map) {
  json out = json::object();
  forEachBattleField(map, into(out));
  out["playerPhase"] = map.playerPhase;
  out["rangeShown"] = map.rangeShown;
  out["blinkPhase"] = map.blinkPhase;
  out["background"] = gbkToUtf8(nameText(map.backgroundFile));
  out["music"] = gbkToUtf8(nameText(map.musicFile));
  json units = json::array();
  for (const Unit& unit : map.units) units.push_back(unitJson(unit));
  out["units"] = std::move(units);
  return out;
}

json menuJson(const ListMenu* menu) {
  if (menu == nullptr) return nullptr;
  json items = json::array();
  for (int i = 0; i < menu->count && i < ListMenu::maxItems; ++i) {
    items.push_back(gbkToUtf8(menu->items[static_cast<std::size_t>(i)]));
  }
  return {{"items", std::move(items)}, {"highlight", menu->highlight}};
}

json scriptsJson(const GameContext& game) {
  json out = json::array();
  for (const Script* script : {&game.storyScript, &game.repairScript, &game.conversationScript,
                               &game.rollScript}) {
    out.push_back({{"position", script->position()},
                   {"lineCount", script->lineCount()},
                   {"lastCode", static_cast<int>(script->lastCode())}});
  }
  return out;
}

}  // namespace

json stateJson(const GameShell& shell) {
  const GameContext& game = shell.game();
  json out;
  out["state"] = shell.state();
  out["quitRequested"] = game.quitRequested;
  out["cursorX"] = game.cursorX;
  out["cursorY"] = game.cursorY;
  // The cursor a pad moves, drawn over the frame while a pad is in use.
  if (auto cursor = shell.pad().cursor()) {
    out["cursor"] = {{"x", cursor->x}, {"y", cursor->y}};
  } else {
    out["cursor"] = nullptr;
  }
  out["panelsHidden"] = game.panelsHidden;
  out["ctrlHeld"] = game.ctrlHeld;
  out["mapNumber"] = game.mapNumber;
  out["message"] = gbkToUtf8(game.messagePanel.text);
  out["activeMenu"] = menuJson(game.activeMenu);
  out["scripts"] = scriptsJson(game);
  out["fleet"] = fleetJson(game.fleet);
  out["battle"] = battleJson(game.battleMap);
  if (auto music = game.musicPlayer.musicFile()) {
    out["music"] = gbkToUtf8(*music);
  } else {
    out["music"] = nullptr;
  }
  for (int state = 0; state < kGameStateCount; ++state) {
    if (const Scene* scene = shell.scene(state)) scene->writeState(out);
  }
  return out;
}

}  // namespace orvane
