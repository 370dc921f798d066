/*
 * Gives the fields of a save slot readable paths and reads or sets them in a Fleet by those paths.
 * The game's own visitor, visitSavedFields, drives everything: one pass builds the list of paths,
 * and each later access walks the fields again until the offset matches. Callers find a field
 * first and then pass it to a getter or setter of the matching kind.
 */
#include "save_fields.h"

#include <type_traits>

#include "data/save_record.h"

namespace orvane::tool {

namespace {

// Examples: group weapons with index 2 and name attack gives weapons[2].attack; an ungrouped field
// after the weapons with index 3 gives storyVars[3]. A negative index means the field is not an
// array element.
std::string pathOf(const FieldInfo& info) {
  std::string path;
  if (info.group == "weapons") {
    path = "weapons[" + std::to_string(info.groupIndex) + "].";
  } else if (info.group == "weapon") {
    path = "flagship.weapon.";
  } else if (info.offset < saveWeaponsOffset) {
    path = "flagship.";  // the flagship part; the fleet's own fields follow the weapons
  }
  path += info.name;
  if (info.index >= 0) path += "[" + std::to_string(info.index) + "]";
  return path;
}

std::vector<SaveField> buildFields() {
  std::vector<SaveField> fields;
  // Only there for the visitor to walk; its values are not used.
  Fleet fleet;
  visitSavedFields(fleet, [&](const FieldInfo& info, auto&) {
    if (!info.listed && info.kind != FieldKind::Name) return;  // reserved, always zero
    fields.push_back({pathOf(info), info});
  });
  return fields;
}

// Calls act(value) on the member of `fleet` that `field` names (fields differ by offset).
template <class F, class Act>
void withMember(F& fleet, const SaveField& field, Act&& act) {
  // act is compiled for every member type, not just the matching one, which is why the callers
  // below choose with if constexpr.
  visitSavedFields(fleet, [&](const FieldInfo& info, auto& value) {
    if (info.offset == field.info.offset) act(value);
  });
}

}  // namespace

const std::vector<SaveField>& saveFields() {
  // Built on first use and never changed, so the pointers findSaveField returns stay valid.
  static const std::vector<SaveField> fields = buildFields();
  return fields;
}

const SaveField* findSaveField(std::string_view path) {
  for (const SaveField& field : saveFields())
    if (field.path == path) return &field;
  return nullptr;
}

// Gives 0 for a field that is not an integer.
std::int64_t numberOf(const Fleet& fleet, const SaveField& field) {
  std::int64_t result = 0;
  withMember(fleet, field, [&](const auto& value) {
    if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(value)>>) result = value;
  });
  return result;
}

std::string nameOf(const Fleet& fleet, const SaveField& field) {
  std::string result;
  withMember(fleet, field, [&](const auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, NameField>) result = nameText(value);
  });
  return result;
}

void setNumber(Fleet& fleet, const SaveField& field, std::int64_t number) {
  withMember(fleet, field, [&](auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    // Narrows without a check; the caller must have tested the range.
    if constexpr (std::is_integral_v<T>) value = static_cast<T>(number);
  });
}

void setNameOf(Fleet& fleet, const SaveField& field, const std::string& gbk) {
  withMember(fleet, field, [&](auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, NameField>) setName(value, gbk);
  });
}

}  // namespace orvane::tool
