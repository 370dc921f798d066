#include "data/fleet_fields.h"

#include <type_traits>

#include "data/record_fields.h"

namespace orvane {

namespace {

// The listed integer fields, handed on to fn; names and reserved words are left out.
auto listedTo(const FieldFn& fn) {
  return [&fn](const FieldInfo& info, const auto& value) {
    if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(value)>>) {
      if (info.listed) fn(info.name, info.index, value);
    }
  };
}

}  // namespace

void forEachWeaponField(const WeaponType& w, const FieldFn& fn) {
  visitWeaponFields(w, 0, listedTo(fn));
}

void forEachUnitField(const Unit& u, const FieldFn& fn) { visitUnitFields(u, listedTo(fn)); }

void forEachFleetField(const Fleet& f, const FieldFn& fn) { visitFleetOwnFields(f, listedTo(fn)); }

}  // namespace orvane
