#pragma once
#include <nlohmann/json.hpp>

#include "data/fleet_fields.h"

namespace orvane {

// Pieces of the game's JSON state that the shell and the scenes both write.

// A field lister's fields as members of `object`: plain fields as numbers, list fields as
// arrays.
FieldFn jsonFields(nlohmann::json& object);
// A weapon, and a unit with its weapon: the name (UTF-8) and every field.
nlohmann::json weaponJson(const WeaponType& weapon);
nlohmann::json unitJson(const Unit& unit);

}  // namespace orvane
