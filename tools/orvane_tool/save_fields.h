#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/fleet.h"
#include "data/record_fields.h"

namespace orvane::tool {

// One field of a save slot under the name save show gives it: "flagship.armour",
// "flagship.weapon.range", "weapons[2].attack", "storyVars[3]", "score", "flagship.name".
// The field itself, its width, bounds and place in the file come from the game's field list
// (data/record_fields.h); the always-zero reserved words are left out.
struct SaveField {
  std::string path;
  FieldInfo info;
};

// Every field, in the order of the file.
const std::vector<SaveField>& saveFields();
const SaveField* findSaveField(std::string_view path);

// A number field's value in a fleet, or a name field's GBK text.
std::int64_t numberOf(const Fleet& fleet, const SaveField& field);
std::string nameOf(const Fleet& fleet, const SaveField& field);
// Sets a field; the value must lie within fieldMin..fieldMax of its kind (names: under 40 bytes).
void setNumber(Fleet& fleet, const SaveField& field, std::int64_t value);
void setNameOf(Fleet& fleet, const SaveField& field, const std::string& gbk);

}  // namespace orvane::tool
