/*
 * Gives script variable numbers their meaning by pointing table slots at fields of one fleet. The
 * table copies no values, so the fleet must outlive it and stay at the same address, or the table
 * must be filled again.
 */
#include "script/variable_table.h"

#include "data/fleet.h"

namespace orvane {

// A slot's number is its position in the list, so inserting or dropping an entry renumbers all
// that follow; a list that is too short still compiles and leaves the last slots null. Story
// integer k sits at 15 + k, so storyVars[4] is variable 19.
void fillVariableTable(VariableTable& table, Fleet& fleet) {
  auto& w = fleet.weapons;
  // The numbering is the scripts' own and is fixed: weapon 5 (the main cannon) comes first,
  // the later weapons after the story integers.
  table = {
      nullptr,
      &w[5].accuracy, &w[5].hitZone, &w[5].attack,                       // 1-3
      &w[0].accuracy, &w[0].hitZone, &w[0].attack,                       // 4-6
      &w[1].accuracy, &w[1].hitZone, &w[1].attack,                       // 7-9
      &fleet.armour, &fleet.evasion, &fleet.move,                        // 10-12
      &fleet.storyValue, &fleet.lastBattleLost,                          // 13-14
      &fleet.storyVars[0], &fleet.storyVars[1], &fleet.storyVars[2],     // 15-17
      &fleet.storyVars[3], &fleet.storyVars[4], &fleet.storyVars[5],     // 18-20
      &fleet.storyVars[6], &fleet.storyVars[7],                          // 21-22
      &fleet.score,                                                      // 23
      &w[2].accuracy, &w[2].hitZone, &w[2].attack,                       // 24-26
      &w[3].accuracy, &w[3].hitZone, &w[3].attack,                       // 27-29
      &w[4].accuracy, &w[4].hitZone, &w[4].attack,                       // 30-32
      &fleet.escortMaxDurability[0], &fleet.escortAttack[0],             // 33-34
      &fleet.escortMaxDurability[1], &fleet.escortAttack[1],             // 35-36
      &fleet.escortMaxDurability[2], &fleet.escortAttack[2],             // 37-38
  };
}

}  // namespace orvane
