/*
 * Builds one JSON object from the shell and its shared game context, which it only reads.
 * stateJson writes the common keys first, taking nested values from the helpers above it, then
 * hands the same object to each existing scene in state order, so a scene adds its keys after the
 * common ones.
 */
#include "shell/state_json.h"

#include "shell/game_shell.h"
#include "data/fleet_fields.h"
#include "game/state_fields_json.h"
#include "platform/gbk.h"

namespace orvane {

namespace {

using nlohmann::json;

json fleetJson(const Fleet& fleet) {
  json out = unitJson(fleet);
  json weapons = json::array();
  for (const WeaponType& weapon : fleet.weapons) weapons.push_back(weaponJson(weapon));
  out["weapons"] = std::move(weapons);
  // The fleet's own fields join the unit's keys in one object; only the weapons are nested, as an
  // array.
  forEachFleetField(fleet, jsonFields(out));
  return out;
}

json menuJson(const ListMenu* menu) {
  if (menu == nullptr) return nullptr;
  json items = json::array();
  // count is a public field, so the second bound keeps the index inside the fixed array whatever
  // it holds.
  for (int i = 0; i < menu->count && i < ListMenu::maxItems; ++i) {
    items.push_back(gbkToUtf8(menu->items[static_cast<std::size_t>(i)]));
  }
  // Where it stands: its items are rows of itemHeight below y.
  return {
      {"items", std::move(items)}, {"highlight", menu->highlight},  {"x", menu->x}, {"y", menu->y},
      {"width", menu->width},      {"itemHeight", menu->itemHeight}};
}

json scriptsJson(const GameContext& game) {
  json out = json::array();
  // Entries carry no name, so a reader tells them apart by position: 0 story, 1 repair, 2
  // conversation, 3 roll.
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
    // An explicit null keeps the key present whether or not a pad cursor exists.
    out["cursor"] = nullptr;
  }
  out["panelsHidden"] = game.panelsHidden;
  out["ctrlHeld"] = game.ctrlHeld;
  out["mapNumber"] = game.mapNumber;
  out["message"] = gbkToUtf8(game.messagePanel.text);
  out["activeMenu"] = menuJson(game.activeMenu);
  out["scripts"] = scriptsJson(game);
  out["fleet"] = fleetJson(game.fleet);
  if (auto music = game.musicPlayer.musicFile()) {
    out["music"] = gbkToUtf8(*music);
  } else {
    out["music"] = nullptr;
  }
  // The scenes add their own keys: the battle writes the map ("battle"), for one.
  for (int state = 0; state < kGameStateCount; ++state) {
    if (const Scene* scene = shell.scene(state)) scene->writeState(out);
  }
  return out;
}

}  // namespace orvane
