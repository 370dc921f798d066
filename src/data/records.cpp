/*
 * Fills and clears the records for weapons and ships. Clearing works in layers: resetGauge
 * restores only the gauge state, clearGauge also zeroes the aiming figures, and the constructors
 * build on these. The define methods set the figures, start the gauge at rest and set durability
 * and ammunition to their maximum.
 */
#include "data/records.h"

#include <algorithm>

namespace orvane {

bool setName(NameField& field, std::string_view name) {
  // Zeroing first supplies the terminating NUL and the padding. It also means that name must not
  // point into this same field, or it would be wiped before the copy.
  field.fill('\0');
  if (name.size() >= field.size()) return false;  // too long: dropped, never cut
  std::copy(name.begin(), name.end(), field.begin());
  return true;
}

std::string nameText(const NameField& field) {
  auto end = std::find(field.begin(), field.end(), '\0');
  return std::string(field.begin(), end);
}

void AttackGauge::clearGauge() {
  accuracy = hitZone = attack = criticalZone = 0;
  resetGauge();
}

void AttackGauge::resetGauge() {
  gauge = firstStop = stopCount = 0;
  secondStop = 999;
  gaugeLimit = 100;
}

WeaponType::WeaponType() {
  clearGauge();
  gaugeStartTime = 0;
}

void WeaponType::defineWeapon(std::string_view weaponName, std::int32_t durabilityFigure,
                              std::int32_t rangeFigure, std::int32_t accuracyFigure,
                              std::int32_t hitZoneFigure, std::int32_t attackFigure,
                              std::int32_t criticalZoneFigure, std::int32_t ammoFigure) {
  setName(name, weaponName);
  maxDurability = durability = durabilityFigure;
  range = rangeFigure;
  accuracy = accuracyFigure;
  hitZone = hitZoneFigure;
  attack = attackFigure;
  criticalZone = criticalZoneFigure;
  resetGauge();
  ammo = maxAmmo = ammoFigure;
}

// During construction this call runs Unit's own reset even when a Fleet is being built, so
// newCampaign never touches fleet members that do not exist yet; Fleet's constructor calls it
// later.
Unit::Unit() { reset(); }

void Unit::reset() {
  name.fill('\0');
  maxDurability = durability = 1;
  armour = 0;
  move = 1;
  sight = 1;
  x = y = 0;
  picture = 0;
  side = 0;
  gone = 1;
  cannonCharge = 0;
  reserved = 0;
  aiMode = scoreValue = evasion = 0;
}

// Leaves weaponIndex, actState, cannonCharge and reserved as they were, so a reused record carries
// them over.
void Unit::defineUnit(std::string_view unitName, std::int32_t durabilityFigure,
                      std::int32_t armourFigure, std::int32_t moveFigure,
                      std::int32_t sightFigure, std::int32_t pictureFigure,
                      std::int32_t rangeFigure, std::int32_t accuracyFigure,
                      std::int32_t hitZoneFigure, std::int32_t attackFigure,
                      std::int32_t criticalZoneFigure, std::int32_t sideFigure,
                      std::uint8_t goneFigure, std::int32_t xFigure, std::int32_t yFigure,
                      std::int32_t aiModeFigure, std::int32_t scoreValueFigure) {
  setName(name, unitName);
  setName(weapon.name, unitName);
  maxDurability = durability = durabilityFigure;
  armour = armourFigure;
  move = moveFigure;
  sight = sightFigure;
  picture = pictureFigure;

  weapon.range = rangeFigure;
  weapon.accuracy = accuracyFigure;
  weapon.hitZone = hitZoneFigure;
  weapon.attack = attackFigure;
  weapon.criticalZone = criticalZoneFigure;
  weapon.resetGauge();
  weapon.ammo = weapon.maxAmmo = 500;
  weapon.maxDurability = weapon.durability = durabilityFigure;

  // One figure serves as the weapon's accuracy and the ship's evasion.
  evasion = accuracyFigure;

  // Home must be taken before x and y are overwritten. A unit standing at (3, 4) and defined at
  // (7, 2) ends with home (3, 4) and position (7, 2).
  homeX = x;
  homeY = y;
  x = xFigure;
  y = yFigure;
  side = sideFigure;
  gone = goneFigure;
  aiMode = aiModeFigure;
  scoreValue = scoreValueFigure;
}

}  // namespace orvane
