#include "data/fleet_fields.h"

namespace orvane {

void forEachWeaponField(const WeaponType& w, const FieldFn& fn) {
  fn("accuracy", -1, w.accuracy);
  fn("hitZone", -1, w.hitZone);
  fn("attack", -1, w.attack);
  fn("criticalZone", -1, w.criticalZone);
  fn("gauge", -1, w.gauge);
  fn("firstStop", -1, w.firstStop);
  fn("secondStop", -1, w.secondStop);
  fn("stopCount", -1, w.stopCount);
  fn("gaugeLimit", -1, w.gaugeLimit);
  fn("gaugeStartTime", -1, w.gaugeStartTime);
  fn("maxDurability", -1, w.maxDurability);
  fn("durability", -1, w.durability);
  fn("range", -1, w.range);
  fn("ammo", -1, w.ammo);
  fn("maxAmmo", -1, w.maxAmmo);
}

void forEachUnitField(const Unit& u, const FieldFn& fn) {
  fn("maxDurability", -1, u.maxDurability);
  fn("durability", -1, u.durability);
  fn("armour", -1, u.armour);
  fn("move", -1, u.move);
  fn("sight", -1, u.sight);
  fn("weaponIndex", -1, u.weaponIndex);
  fn("picture", -1, u.picture);
  fn("x", -1, u.x);
  fn("y", -1, u.y);
  fn("homeX", -1, u.homeX);
  fn("homeY", -1, u.homeY);
  fn("side", -1, u.side);
  fn("gone", -1, u.gone);
  fn("actState", -1, u.actState);
  fn("cannonCharge", -1, u.cannonCharge);
  fn("aiMode", -1, u.aiMode);
  fn("scoreValue", -1, u.scoreValue);
  fn("evasion", -1, u.evasion);
}

void forEachFleetField(const Fleet& f, const FieldFn& fn) {
  for (int k = 0; k < static_cast<int>(f.storyVars.size()); ++k)
    fn("storyVars", k, f.storyVars[k]);
  fn("scriptPosition", -1, f.scriptPosition);
  fn("score", -1, f.score);
  fn("storyValue", -1, f.storyValue);
  fn("lastBattleLost", -1, f.lastBattleLost);
  for (int k = 0; k < 3; ++k) fn("escortMaxDurability", k, f.escortMaxDurability[k]);
  for (int k = 0; k < 3; ++k) fn("escortAttack", k, f.escortAttack[k]);
}

}  // namespace orvane
