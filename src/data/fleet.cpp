#include "data/fleet.h"

namespace orvane {

Fleet::Fleet() { newCampaign(); }

void Fleet::newCampaign() {
  const Unit& flagshipRow = shipTable()[0];
  // The flagship part scores 0: its row's -1000 belongs to the template only. The figures
  // go in through defineUnit so the home cell and the built-in weapon follow its rules.
  defineUnit(nameText(flagshipRow.name), flagshipRow.maxDurability, flagshipRow.armour,
             flagshipRow.move, flagshipRow.sight, flagshipRow.picture, flagshipRow.weapon.range,
             flagshipRow.weapon.accuracy, flagshipRow.weapon.hitZone, flagshipRow.weapon.attack,
             flagshipRow.weapon.criticalZone, flagshipRow.side, flagshipRow.gone, 0, 0, 0, 0);
  weapons = weaponTable();
  for (int k = 0; k < 3; ++k) {
    escortMaxDurability[k] = shipTable()[k + 1].maxDurability;
    escortAttack[k] = shipTable()[k + 1].weapon.attack;
  }
  weaponIndex = 0;
  storyVars.fill(0);
  reservedWords.fill(0);
  scriptPosition = score = storyValue = lastBattleLost = 0;
}

void Fleet::reloadWeapons() {
  for (WeaponType& w : weapons) w.ammo = w.maxAmmo;
}

}  // namespace orvane
