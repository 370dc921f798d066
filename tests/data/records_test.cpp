/*
 * Checks the records for names, attack gauges, weapons and units, and the tables of built-in
 * weapons and ships. The records nest: a Unit holds a WeaponType, which carries the gauge fields,
 * and a Fleet can be used as a Unit. The define, reset and clear calls leave some fields alone, so
 * tests first fill fields with unusual values, make the call, then check both what changed and
 * what stayed. The tables are compared row by row with figures written out here.
 */
#include "data/records.h"

#include <gtest/gtest.h>

#include <string>

#include "data/fleet.h"

namespace orvane {
namespace {

// The field is 40 bytes and must end in NUL, so 39 is the longest name that fits. A longer one is
// refused whole, not cut short: 40 letters give false and an empty field.
TEST(NameField, StoresUpTo39BytesAndDropsLongerNames) {
  struct Case {
    std::size_t length;
    bool stored;
  };
  for (Case c : {Case{0, true}, Case{1, true}, Case{39, true}, Case{40, false}, Case{41, false}}) {
    SCOPED_TRACE(c.length);
    NameField field;
    // Starts the field full of x rather than zeros, so any old byte that setName fails to
    // overwrite shows up.
    field.fill('x');
    std::string name(c.length, 'a');
    EXPECT_EQ(setName(field, name), c.stored);
    EXPECT_EQ(nameText(field), c.stored ? name : "");
    // Whatever happens, the bytes after the name are zero, so the field always ends in NUL.
    for (std::size_t i = c.stored ? c.length : 0; i < field.size(); ++i) EXPECT_EQ(field[i], '\0');
  }
}

// Both calls set secondStop to 999 and gaugeLimit to 100 and keep gaugeStartTime. resetGauge
// leaves accuracy, hitZone, attack and criticalZone as they are, while clearGauge zeroes those
// four.
TEST(AttackGauge, ClearAndResetTouchTheirOwnFields) {
  AttackGauge g;
  g.accuracy = 1, g.hitZone = 2, g.attack = 3, g.criticalZone = 4, g.gauge = 5, g.firstStop = 6,
  g.secondStop = 7, g.stopCount = 2, g.gaugeLimit = 50, g.gaugeStartTime = 1234;

  AttackGauge reset = g;
  reset.resetGauge();
  EXPECT_EQ(reset.accuracy, 1);
  EXPECT_EQ(reset.hitZone, 2);
  EXPECT_EQ(reset.attack, 3);
  EXPECT_EQ(reset.criticalZone, 4);
  EXPECT_EQ(reset.gauge, 0);
  EXPECT_EQ(reset.firstStop, 0);
  EXPECT_EQ(reset.secondStop, 999);
  EXPECT_EQ(reset.stopCount, 0);
  EXPECT_EQ(reset.gaugeLimit, 100);
  EXPECT_EQ(reset.gaugeStartTime, 1234u);

  AttackGauge cleared = g;
  cleared.clearGauge();
  EXPECT_EQ(cleared.accuracy, 0);
  EXPECT_EQ(cleared.hitZone, 0);
  EXPECT_EQ(cleared.attack, 0);
  EXPECT_EQ(cleared.criticalZone, 0);
  EXPECT_EQ(cleared.secondStop, 999);
  EXPECT_EQ(cleared.gaugeLimit, 100);
  EXPECT_EQ(cleared.gaugeStartTime, 1234u);
}

TEST(WeaponType, DefineWeaponTakesEveryFigureAndStartsTheGauge) {
  WeaponType w;
  EXPECT_EQ(w.maxDurability, 1);
  EXPECT_EQ(w.ammo, 0);
  EXPECT_EQ(w.secondStop, 999);
  // Stands for earlier use of the record: defineWeapon must put the first three back to 0, 0 and
  // 999 but keep the start time.
  w.gauge = 40, w.stopCount = 3, w.secondStop = 12, w.gaugeStartTime = 77;
  // Durability and ammo are each given once and fill both the current value and the maximum.
  // Accuracy may be negative, as -13 shows.
  w.defineWeapon("gun", 11, 12, -13, 14, 15, 16, 17);
  EXPECT_EQ(nameText(w.name), "gun");
  EXPECT_EQ(w.maxDurability, 11);
  EXPECT_EQ(w.durability, 11);
  EXPECT_EQ(w.range, 12);
  EXPECT_EQ(w.accuracy, -13);
  EXPECT_EQ(w.hitZone, 14);
  EXPECT_EQ(w.attack, 15);
  EXPECT_EQ(w.criticalZone, 16);
  EXPECT_EQ(w.ammo, 17);
  EXPECT_EQ(w.maxAmmo, 17);
  EXPECT_EQ(w.gauge, 0);
  EXPECT_EQ(w.stopCount, 0);
  EXPECT_EQ(w.secondStop, 999);
  EXPECT_EQ(w.gaugeLimit, 100);
  EXPECT_EQ(w.gaugeStartTime, 77u);
}

// name, durability, armour, move, sight, picture, range, accuracy, hitZone, attack,
// criticalZone, side, gone, x, y, aiMode, scoreValue
void defineEnemy(Unit& u, std::int32_t x, std::int32_t y) {
  // Accuracy 22 also becomes the unit's evasion, and durability 90 also becomes the weapon's.
  // There is no ammo argument; defineUnit sets 500.
  u.defineUnit("enemy", 90, 20, 4, 8, 7, 3, 22, 25, 70, 6, 1, 0, x, y, 2, 150);
}

// An unfilled slot has gone at 1, and its maximum durability, move and sight are 1 rather than 0.
TEST(Unit, ConstructionIsAnEmptySlot) {
  Unit u;
  EXPECT_EQ(nameText(u.name), "");
  EXPECT_EQ(u.gone, 1);
  EXPECT_EQ(u.maxDurability, 1);
  EXPECT_EQ(u.move, 1);
  EXPECT_EQ(u.sight, 1);
  EXPECT_EQ(u.weapon.secondStop, 999);
  EXPECT_EQ(u.weapon.ammo, 0);
  EXPECT_EQ(u.homeX, 0);
}

TEST(Unit, DefineUnitFillsShipAndBuiltInWeapon) {
  Unit u;
  // Five fields that defineUnit must not write. They get non-zero values so that a stray reset
  // would show.
  u.weaponIndex = 4, u.actState = 2, u.cannonCharge = 1, u.reserved = 9,
  u.weapon.gaugeStartTime = 55;
  defineEnemy(u, 12, 25);

  EXPECT_EQ(nameText(u.name), "enemy");
  EXPECT_EQ(nameText(u.weapon.name), "enemy");
  EXPECT_EQ(u.maxDurability, 90);
  EXPECT_EQ(u.durability, 90);
  EXPECT_EQ(u.armour, 20);
  EXPECT_EQ(u.move, 4);
  EXPECT_EQ(u.sight, 8);
  EXPECT_EQ(u.picture, 7);
  EXPECT_EQ(u.weapon.range, 3);
  EXPECT_EQ(u.weapon.accuracy, 22);
  EXPECT_EQ(u.evasion, 22);
  EXPECT_EQ(u.weapon.hitZone, 25);
  EXPECT_EQ(u.weapon.attack, 70);
  EXPECT_EQ(u.weapon.criticalZone, 6);
  EXPECT_EQ(u.weapon.ammo, 500);
  EXPECT_EQ(u.weapon.maxAmmo, 500);
  EXPECT_EQ(u.weapon.secondStop, 999);
  EXPECT_EQ(u.weapon.maxDurability, 90);
  EXPECT_EQ(u.side, 1);
  EXPECT_EQ(u.gone, 0);
  EXPECT_EQ(u.x, 12);
  EXPECT_EQ(u.y, 25);
  EXPECT_EQ(u.aiMode, 2);
  EXPECT_EQ(u.scoreValue, 150);
  // Left alone.
  EXPECT_EQ(u.weaponIndex, 4);
  EXPECT_EQ(u.actState, 2);
  EXPECT_EQ(u.cannonCharge, 1);
  EXPECT_EQ(u.reserved, 9);
  EXPECT_EQ(u.weapon.gaugeStartTime, 55u);
}

// defineUnit must take homeX and homeY from x and y before it writes the new cell, so the order of
// those steps matters. A new unit stands at 0,0, so the first call gives that as home, and the
// second gives the first call's 3,4.
TEST(Unit, DefineUnitRemembersThePreviousCellAsHome) {
  Unit u;
  defineEnemy(u, 3, 4);
  EXPECT_EQ(u.homeX, 0);
  EXPECT_EQ(u.homeY, 0);
  defineEnemy(u, 10, 11);
  EXPECT_EQ(u.homeX, 3);
  EXPECT_EQ(u.homeY, 4);
}

TEST(Unit, DefineUnitWithALongNameLeavesBothNamesEmpty) {
  Unit u;
  // Forty bytes is one too many for a name field, so both names end up empty, but the call still
  // stores the figures: durability is 5.
  u.defineUnit(std::string(40, 'n'), 5, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(nameText(u.name), "");
  EXPECT_EQ(nameText(u.weapon.name), "");
  EXPECT_EQ(u.durability, 5);
}

TEST(Unit, ResetEmptiesTheSlotButKeepsWeaponAndHome) {
  Unit u;
  // Defining twice makes home 3,4, which differs from both the current cell 5,6 and the cleared
  // 0,0, so the checks can tell them apart.
  defineEnemy(u, 3, 4);
  defineEnemy(u, 5, 6);
  // Of these four, reset clears cannonCharge and reserved and keeps weaponIndex and actState.
  u.weaponIndex = 2, u.actState = 3, u.cannonCharge = 1, u.reserved = 7;
  const WeaponType weaponBefore = u.weapon;
  u.reset();
  EXPECT_EQ(nameText(u.name), "");
  EXPECT_EQ(u.gone, 1);
  EXPECT_EQ(u.maxDurability, 1);
  EXPECT_EQ(u.durability, 1);
  EXPECT_EQ(u.armour, 0);
  EXPECT_EQ(u.move, 1);
  EXPECT_EQ(u.sight, 1);
  EXPECT_EQ(u.x, 0);
  EXPECT_EQ(u.y, 0);
  EXPECT_EQ(u.picture, 0);
  EXPECT_EQ(u.side, 0);
  EXPECT_EQ(u.cannonCharge, 0);
  EXPECT_EQ(u.reserved, 0);
  EXPECT_EQ(u.aiMode, 0);
  EXPECT_EQ(u.scoreValue, 0);
  EXPECT_EQ(u.evasion, 0);
  EXPECT_EQ(nameText(u.weapon.name), nameText(weaponBefore.name));
  EXPECT_EQ(u.weapon.attack, weaponBefore.attack);
  EXPECT_EQ(u.weapon.ammo, weaponBefore.ammo);
  EXPECT_EQ(u.weaponIndex, 2);
  EXPECT_EQ(u.homeX, 3);
  EXPECT_EQ(u.homeY, 4);
  EXPECT_EQ(u.actState, 3);
}

TEST(Unit, CopyUnitCopiesEveryFieldAndAFleetStaysAFleet) {
  Unit source;
  defineEnemy(source, 3, 4);
  // The second definition moves 3,4 into the home cell, so a copy that mixed up home and position
  // would be caught.
  defineEnemy(source, 8, 9);
  source.weaponIndex = 1, source.reserved = 6, source.actState = 2, source.cannonCharge = 1;
  source.weapon.gaugeStartTime = 99;

  Fleet fleet;
  fleet.score = 321;
  // The copy includes fields that defineUnit leaves alone, such as actState, weaponIndex and the
  // weapon's gaugeStartTime.
  fleet.copyUnit(source);
  EXPECT_EQ(nameText(fleet.name), "enemy");
  EXPECT_EQ(fleet.maxDurability, 90);
  EXPECT_EQ(fleet.armour, 20);
  EXPECT_EQ(fleet.evasion, 22);
  EXPECT_EQ(fleet.weapon.attack, 70);
  EXPECT_EQ(fleet.weapon.gaugeStartTime, 99u);
  EXPECT_EQ(fleet.weaponIndex, 1);
  EXPECT_EQ(fleet.reserved, 6);
  EXPECT_EQ(fleet.x, 8);
  EXPECT_EQ(fleet.homeX, 3);
  EXPECT_EQ(fleet.homeY, 4);
  EXPECT_EQ(fleet.side, 1);
  EXPECT_EQ(fleet.gone, 0);
  EXPECT_EQ(fleet.actState, 2);
  EXPECT_EQ(fleet.cannonCharge, 1);
  EXPECT_EQ(fleet.aiMode, 2);
  EXPECT_EQ(fleet.scoreValue, 150);
  EXPECT_EQ(fleet.score, 321);  // the fleet's own part is not touched

  // Still a Fleet: its reset starts a new campaign instead of emptying the record.
  Unit& asUnit = fleet;
  // The call goes through a Unit reference, so it reaches the Fleet version only if reset is
  // virtual. Unit's own would leave an empty name and gone at 1.
  asUnit.reset();
  EXPECT_EQ(nameText(fleet.name), "Orvane");
  EXPECT_EQ(fleet.gone, 0);
  EXPECT_EQ(fleet.score, 0);
}

TEST(WeaponTable, HoldsTheFlagshipsSixWeapons) {
  struct Row {
    const char* name;  // GBK
    std::int32_t durability, range, accuracy, hitZone, attack, criticalZone, ammo;
  };
  // Literals are split before a digit because a hex escape takes in every hex digit that follows:
  // \xB0 and 46 written together would be read as the single escape \xB046, too large for a char.
  // In GBK a Chinese character takes two bytes, so count bytes, not characters, against the
  // 39-byte limit.
  const Row rows[] = {
      {"\xC8\xFD\xC1\xAA\xD7\xB0" "46" "\xC0\xE5\xC3\xD7\xC4\xFD\xCA\xD5\xC1\xB2\xB9\xE2\xC5\xDA",
       100, 5, 15, 30, 100, 5, 500},
      {"\xB6\xD4\xBF\xD5\xC2\xF6\xB3\xE5\xBC\xA4\xB9\xE2\xC3\xDC\xBC\xAF\xD5\xF3", 50, 2, 40, 50,
       50, 1, 500},
      {"\xBD\xA2\xCA\xD7" "80" "\xC0\xE5\xC3\xD7\xD3\xEE\xD6\xE6\xD3\xE3\xC0\xD7\xB7\xA2\xC9\xE4\xB9\xDC",
       10, 3, 30, 30, 150, 1, 3},
      {"\xB6\xD4\xBD\xA2\xB3\xA4\xBE\xE0\xC0\xEB\xB5\xBC\xB5\xAF\xB7\xA2\xC9\xE4\xB9\xDC", 20, 6,
       25, 20, 150, 1, 2},
      {"\xBD\xA2\xCA\xD7\xD5\xBD\xB6\xB7\xD7\xB2\xBD\xC7", 20, 1, -10, 10, 300, 1, 500},
      {"\xBD\xA2\xCA\xD7" "10024mmOrvane" "\xC5\xDA", 200, 7, 15, 15, 500, 5, 500},
  };
  for (int k = 0; k < weaponCount; ++k) {
    SCOPED_TRACE(k);
    const WeaponType& w = weaponTable()[k];
    const Row& r = rows[k];
    EXPECT_EQ(nameText(w.name), r.name);
    EXPECT_EQ(w.maxDurability, r.durability);
    EXPECT_EQ(w.durability, r.durability);
    EXPECT_EQ(w.range, r.range);
    EXPECT_EQ(w.accuracy, r.accuracy);
    EXPECT_EQ(w.hitZone, r.hitZone);
    EXPECT_EQ(w.attack, r.attack);
    EXPECT_EQ(w.criticalZone, r.criticalZone);
    // One ammo figure per row is checked against both the current count and the maximum, so the
    // table holds fully loaded weapons.
    EXPECT_EQ(w.ammo, r.ammo);
    EXPECT_EQ(w.maxAmmo, r.ammo);
    EXPECT_EQ(w.secondStop, 999);
    EXPECT_EQ(w.gaugeLimit, 100);
  }
}

TEST(ShipTable, HoldsTheFlagshipAndTheThreeEscorts) {
  struct Row {
    const char* name;  // GBK
    std::int32_t durability, armour, move, sight, picture, range, accuracy, hitZone, attack,
        criticalZone, scoreValue;
  };
  // The split is needed before E, which is a hex digit; K and U are not, so they can follow the
  // escape directly. Row 0 has no range or attack, yet its accuracy of 5 matters because it
  // supplies the evasion.
  const Row rows[] = {
      {"Orvane", 500, 50, 3, 10, 0, 0, 5, 0, 0, 0, -1000},
      {"\xD3\xEE\xD6\xE6\xF6\xE8K", 100, 30, 6, 9, 1, 2, 30, 30, 30, 5, -300},
      {"\xD3\xEE\xD6\xE6\xF6\xE8" "E", 120, 30, 5, 10, 2, 5, 20, 25, 40, 15, -300},
      {"\xD3\xEE\xD6\xE6\xF6\xE8U", 80, 25, 4, 10, 3, 3, 25, 20, 60, 5, -300},
  };
  for (int k = 0; k < shipTypeCount; ++k) {
    SCOPED_TRACE(k);
    const Unit& u = shipTable()[k];
    const Row& r = rows[k];
    EXPECT_EQ(nameText(u.name), r.name);
    EXPECT_EQ(nameText(u.weapon.name), r.name);
    EXPECT_EQ(u.maxDurability, r.durability);
    EXPECT_EQ(u.armour, r.armour);
    EXPECT_EQ(u.move, r.move);
    EXPECT_EQ(u.sight, r.sight);
    EXPECT_EQ(u.picture, r.picture);
    EXPECT_EQ(u.weapon.range, r.range);
    EXPECT_EQ(u.weapon.accuracy, r.accuracy);
    EXPECT_EQ(u.evasion, r.accuracy);
    EXPECT_EQ(u.weapon.hitZone, r.hitZone);
    EXPECT_EQ(u.weapon.attack, r.attack);
    EXPECT_EQ(u.weapon.criticalZone, r.criticalZone);
    // The rows have no ammo column: 500 is expected for all four ships, even the flagship, whose
    // own range and attack are 0.
    EXPECT_EQ(u.weapon.ammo, 500);
    EXPECT_EQ(u.scoreValue, r.scoreValue);
    EXPECT_EQ(u.side, 0);
    EXPECT_EQ(u.gone, 0);
    EXPECT_EQ(u.x, 0);
    EXPECT_EQ(u.aiMode, 0);
    EXPECT_EQ(u.weaponIndex, 0);
    EXPECT_EQ(u.actState, 0);
  }
}

}  // namespace
}  // namespace orvane
