/*
 * Checks the fleet record: its starting values, the return to them, ammunition refills and the
 * listing of its fields by name. Construction and newCampaign are held to the same helper, so both
 * must give the same state. The forEach functions hand a name, an index and a value to a callback,
 * and the tests gather these in maps to count them and look them up.
 */
#include "data/fleet.h"

#include <gtest/gtest.h>

#include "data/fleet_fields.h"

#include <map>
#include <string>

namespace orvane {
namespace {

// Weapon names and attacks are compared with weaponTable, so a change to the table carries over.
// The ammo counts 3 and 2 and the escort figures are written out here and must be edited by hand.
void expectStartingFleet(const Fleet& f) {
  EXPECT_EQ(nameText(f.name), "Orvane");
  EXPECT_EQ(f.maxDurability, 500);
  EXPECT_EQ(f.durability, 500);
  EXPECT_EQ(f.armour, 50);
  EXPECT_EQ(f.move, 3);
  EXPECT_EQ(f.sight, 10);
  EXPECT_EQ(f.evasion, 5);
  EXPECT_EQ(f.gone, 0);
  EXPECT_EQ(f.scoreValue, 0);  // not the -1000 of the table row
  EXPECT_EQ(f.weaponIndex, 0);
  EXPECT_EQ(f.x, 0);
  EXPECT_EQ(f.y, 0);
  for (int k = 0; k < weaponCount; ++k) {
    EXPECT_EQ(nameText(f.weapons[k].name), nameText(weaponTable()[k].name));
    EXPECT_EQ(f.weapons[k].attack, weaponTable()[k].attack);
  }
  EXPECT_EQ(f.weapons[2].ammo, 3);
  EXPECT_EQ(f.weapons[3].ammo, 2);
  EXPECT_EQ(f.escortMaxDurability, (std::array<std::int32_t, 3>{100, 120, 80}));
  EXPECT_EQ(f.escortAttack, (std::array<std::int32_t, 3>{30, 40, 60}));
  EXPECT_EQ(f.storyVars, (std::array<std::int32_t, 8>{}));
  EXPECT_EQ(f.reservedWords, (std::array<std::int32_t, 12>{}));
  EXPECT_EQ(f.scriptPosition, 0);
  EXPECT_EQ(f.score, 0);
  EXPECT_EQ(f.storyValue, 0);
  EXPECT_EQ(f.lastBattleLost, 0);
}

TEST(Fleet, StartsAsTheStartingFleet) {
  Fleet f;
  expectStartingFleet(f);
}

TEST(Fleet, NewCampaignRestoresTheStartButKeepsTurnState) {
  Fleet f;
  // Gives the unit fields values unlike the starting ones, such as gone 1, x 12 and evasion 7
  // (taken from the accuracy argument), so a field that newCampaign missed would show.
  f.defineUnit("other", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 12, 13, 14, 15);
  f.weapons[0].attack = 999;
  f.weapons[2].ammo = 0;
  f.weaponIndex = 4;
  f.storyVars[7] = 5;
  f.reservedWords[3] = 1;
  f.scriptPosition = 80, f.score = 1200, f.storyValue = 3, f.lastBattleLost = 1;
  f.escortAttack[1] = 90;
  // These two lie outside what newCampaign restores and must still be 2 and 1 afterwards.
  f.actState = 2, f.cannonCharge = 1;
  f.newCampaign();
  expectStartingFleet(f);
  EXPECT_EQ(f.actState, 2);
  EXPECT_EQ(f.cannonCharge, 1);
}

TEST(Fleet, ReloadWeaponsRefillsEveryWeapon) {
  Fleet f;
  f.weapons[2].ammo -= 2;  // the torpedo fired twice
  EXPECT_EQ(f.weapons[2].ammo, 1);
  // Refilling assigns the maximum instead of adding to what is left, so even a count below zero
  // ends at 2.
  f.weapons[3].ammo = -1;
  f.weapons[0].maxAmmo = 7;  // only ammo follows maxAmmo, whatever it is
  f.reloadWeapons();
  EXPECT_EQ(f.weapons[2].ammo, 3);
  EXPECT_EQ(f.weapons[3].ammo, 2);
  EXPECT_EQ(f.weapons[0].ammo, 7);
}

TEST(FleetFields, ListsEveryFieldByNameWithItsValue) {
  Fleet f;
  f.score = 42;
  f.storyVars[5] = -3;
  f.escortAttack[2] = 61;
  // Needs an unsigned 32-bit field: read as signed, the same bits would be listed as -16.
  f.weapons[1].gaugeStartTime = 0xFFFFFFF0u;

  std::map<std::string, std::int64_t> fleetFields;
  forEachFleetField(f, [&](std::string_view name, int index, std::int64_t value) {
    // Array entries get keys such as storyVars[5]; an index of -1 marks a single value and adds
    // nothing to the name.
    fleetFields[std::string(name) + (index >= 0 ? "[" + std::to_string(index) + "]" : "")] =
        value;
  });
  // Eight storyVars, four other values, and three entries for each of the two escort arrays.
  EXPECT_EQ(fleetFields.size(), 8u + 4u + 6u);
  EXPECT_EQ(fleetFields.at("score"), 42);
  EXPECT_EQ(fleetFields.at("storyVars[5]"), -3);
  EXPECT_EQ(fleetFields.at("escortAttack[2]"), 61);
  EXPECT_EQ(fleetFields.at("escortMaxDurability[1]"), 120);

  std::map<std::string, std::int64_t> unitFields;
  forEachUnitField(f, [&](std::string_view name, int index, std::int64_t value) {
    EXPECT_EQ(index, -1);
    unitFields[std::string(name)] = value;
  });
  EXPECT_EQ(unitFields.size(), 18u);
  EXPECT_EQ(unitFields.at("armour"), 50);
  EXPECT_EQ(unitFields.at("evasion"), 5);
  EXPECT_EQ(unitFields.at("gone"), 0);

  std::map<std::string, std::int64_t> weaponFields;
  forEachWeaponField(f.weapons[1], [&](std::string_view name, int, std::int64_t value) {
    weaponFields[std::string(name)] = value;
  });
  EXPECT_EQ(weaponFields.size(), 15u);
  EXPECT_EQ(weaponFields.at("accuracy"), 40);
  EXPECT_EQ(weaponFields.at("gaugeStartTime"), 0xFFFFFFF0);  // unsigned, not negative
  EXPECT_EQ(weaponFields.at("maxAmmo"), 500);
}

}  // namespace
}  // namespace orvane
