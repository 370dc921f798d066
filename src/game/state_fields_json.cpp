/*
 * Turns weapons and units into JSON by handing the field listers a callback that writes into the
 * object being built.
 */
#include "game/state_fields_json.h"

#include "platform/gbk.h"

namespace orvane {

using nlohmann::json;

FieldFn jsonFields(json& object) {
  // The callback holds a reference, so `object` must outlive it.
  return [&object](std::string_view field, int index, std::int64_t value) {
    const std::string key(field);
    if (index < 0) {
      object[key] = value;
    } else {
      // A missing member starts as null and becomes an array here. Index 2 on an empty list
      // resizes it to 3, leaving nulls before the value.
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
  forEachWeaponField(weapon, jsonFields(out));
  return out;
}

json unitJson(const Unit& unit) {
  json out = json::object();
  out["name"] = gbkToUtf8(nameText(unit.name));
  forEachUnitField(unit, jsonFields(out));
  out["weapon"] = weaponJson(unit.weapon);
  return out;
}

}  // namespace orvane
