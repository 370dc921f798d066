#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "data/fleet.h"

namespace orvane {

// The fleet, unit and weapon fields described once: each field's name, its kind (and so its
// width and bounds), its offset in the fleet's 944-byte save image, and whether the game's
// state lists it. The save image, the fleet fields of the JSON state and tools that show or
// set a saved field by name all walk these lists.
enum class FieldKind {
  Int32,   // 4 bytes, little-endian
  UInt32,  // 4 bytes, little-endian
  Byte,    // 1 byte
  Name,    // NameField: 40 bytes of GBK text, NUL-padded
};

struct FieldInfo {
  std::string_view name;
  FieldKind kind = FieldKind::Int32;
  std::size_t offset = 0;  // in the save image (weapons: plus the weapon's own offset)
  int index = -1;          // the entry of a list field (storyVars, escortAttack, ...), else -1
  bool listed = true;      // false for names and the reserved, always-zero words
  // Where the field sits in the fleet: "" the flagship part, "weapon" the flagship's weapon,
  // "weapons" one of the fleet's weapons (groupIndex its number).
  std::string_view group;
  int groupIndex = -1;
};

constexpr FieldInfo fieldAt(std::string_view name, FieldKind kind, std::size_t offset,
                            int index = -1, bool listed = true) {
  FieldInfo info;
  info.name = name;
  info.kind = kind;
  info.offset = offset;
  info.index = index;
  info.listed = listed;
  return info;
}

constexpr std::size_t fieldWidth(FieldKind kind) {
  switch (kind) {
    case FieldKind::Byte: return 1;
    case FieldKind::Name: return sizeof(NameField);
    default: return 4;
  }
}
// The values an integer field can hold; both 0 for a name.
constexpr std::int64_t fieldMin(FieldKind kind) {
  return kind == FieldKind::Int32 ? std::numeric_limits<std::int32_t>::min() : 0;
}
constexpr std::int64_t fieldMax(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int32: return std::numeric_limits<std::int32_t>::max();
    case FieldKind::UInt32: return std::numeric_limits<std::uint32_t>::max();
    case FieldKind::Byte: return std::numeric_limits<std::uint8_t>::max();
    default: return 0;
  }
}

// Each visitor is called as visit(const FieldInfo&, value&), value being the member itself
// (std::int32_t, std::uint32_t, std::uint8_t or NameField; const when the record is).
// W is WeaponType or const WeaponType; `at` is the weapon's offset in the save image.
template <class W, class V>
void visitWeaponFields(W& w, std::size_t at, V&& visit) {
  using K = FieldKind;
  visit(fieldAt("accuracy", K::Int32, at + 0), w.accuracy);
  visit(fieldAt("hitZone", K::Int32, at + 4), w.hitZone);
  visit(fieldAt("attack", K::Int32, at + 8), w.attack);
  visit(fieldAt("criticalZone", K::Int32, at + 12), w.criticalZone);
  visit(fieldAt("gauge", K::Int32, at + 16), w.gauge);
  visit(fieldAt("firstStop", K::Int32, at + 20), w.firstStop);
  visit(fieldAt("secondStop", K::Int32, at + 24), w.secondStop);
  visit(fieldAt("stopCount", K::Int32, at + 28), w.stopCount);
  visit(fieldAt("gaugeLimit", K::Int32, at + 32), w.gaugeLimit);
  visit(fieldAt("gaugeStartTime", K::UInt32, at + 36), w.gaugeStartTime);
  visit(fieldAt("name", K::Name, at + 40, -1, false), w.name);
  visit(fieldAt("maxDurability", K::Int32, at + 80), w.maxDurability);
  visit(fieldAt("durability", K::Int32, at + 84), w.durability);
  visit(fieldAt("range", K::Int32, at + 88), w.range);
  visit(fieldAt("ammo", K::Int32, at + 92), w.ammo);
  visit(fieldAt("maxAmmo", K::Int32, at + 96), w.maxAmmo);
}

// The unit's own fields, the weapon left out (it goes through visitWeaponFields at 64).
// Offsets are those of the flagship part of the save image. U is Unit or const Unit.
template <class U, class V>
void visitUnitFields(U& u, V&& visit) {
  using K = FieldKind;
  visit(fieldAt("name", K::Name, 4, -1, false), u.name);
  visit(fieldAt("maxDurability", K::Int32, 44), u.maxDurability);
  visit(fieldAt("durability", K::Int32, 48), u.durability);
  visit(fieldAt("armour", K::Int32, 52), u.armour);
  visit(fieldAt("move", K::Int32, 56), u.move);
  visit(fieldAt("sight", K::Int32, 60), u.sight);
  visit(fieldAt("weaponIndex", K::Int32, 164), u.weaponIndex);
  visit(fieldAt("reserved", K::Int32, 168, -1, false), u.reserved);
  visit(fieldAt("picture", K::Int32, 172), u.picture);
  visit(fieldAt("x", K::Int32, 176), u.x);
  visit(fieldAt("y", K::Int32, 180), u.y);
  visit(fieldAt("homeX", K::Int32, 184), u.homeX);
  visit(fieldAt("homeY", K::Int32, 188), u.homeY);
  visit(fieldAt("side", K::Int32, 192), u.side);
  visit(fieldAt("gone", K::Byte, 196), u.gone);
  visit(fieldAt("actState", K::Int32, 200), u.actState);
  visit(fieldAt("cannonCharge", K::Int32, 204), u.cannonCharge);
  visit(fieldAt("aiMode", K::Int32, 208), u.aiMode);
  visit(fieldAt("scoreValue", K::Int32, 212), u.scoreValue);
  visit(fieldAt("evasion", K::Int32, 216), u.evasion);
}

// The fleet's own fields after its flagship part and weapons. F is Fleet or const Fleet.
template <class F, class V>
void visitFleetOwnFields(F& f, V&& visit) {
  using K = FieldKind;
  for (int k = 0; k < static_cast<int>(f.storyVars.size()); ++k)
    visit(fieldAt("storyVars", K::Int32, 820 + 4 * static_cast<std::size_t>(k), k), f.storyVars[k]);
  for (int k = 0; k < static_cast<int>(f.reservedWords.size()); ++k)
    visit(fieldAt("reservedWords", K::Int32, 852 + 4 * static_cast<std::size_t>(k), k, false),
          f.reservedWords[k]);
  visit(fieldAt("scriptPosition", K::Int32, 904), f.scriptPosition);
  visit(fieldAt("score", K::Int32, 908), f.score);
  visit(fieldAt("storyValue", K::Int32, 912), f.storyValue);
  visit(fieldAt("lastBattleLost", K::Int32, 916), f.lastBattleLost);
  for (int k = 0; k < 3; ++k)
    visit(fieldAt("escortMaxDurability", K::Int32, 920 + 4 * static_cast<std::size_t>(k), k),
          f.escortMaxDurability[k]);
  for (int k = 0; k < 3; ++k)
    visit(fieldAt("escortAttack", K::Int32, 932 + 4 * static_cast<std::size_t>(k), k),
          f.escortAttack[k]);
}

// Every field the save image holds, each with its group: the flagship part, its weapon, the
// fleet's weapons, the fleet's own fields. Offset 0 (no data), the padding after `gone` and
// the four bytes at 900 are no field.
template <class F, class V>
void visitSavedFields(F& f, V&& visit) {
  auto in = [&visit](std::string_view group, int groupIndex) {
    return [&visit, group, groupIndex](FieldInfo info, auto& value) {
      info.group = group;
      info.groupIndex = groupIndex;
      visit(info, value);
    };
  };
  visitUnitFields(f, in("", -1));
  visitWeaponFields(f.weapon, 64, in("weapon", -1));
  for (int k = 0; k < static_cast<int>(f.weapons.size()); ++k)
    visitWeaponFields(f.weapons[k], 220 + 100 * static_cast<std::size_t>(k), in("weapons", k));
  visitFleetOwnFields(f, in("", -1));
}

}  // namespace orvane
