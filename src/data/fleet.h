#pragma once
#include <array>
#include <cstdint>

#include "data/records.h"

namespace orvane {

// The player's lasting state between battles. The inherited Unit part is the flagship as
// carried between battles; the rest is the weapons, escort strength, score and story state.
class Fleet : public Unit {
 public:
  Fleet();
  Fleet(const Fleet&) = default;
  Fleet& operator=(const Fleet&) = default;

  // A fleet never stands empty: resetting it starts a new campaign.
  void reset() override { newCampaign(); }

  // The starting fleet: flagship from shipTable row 0 (scoreValue 0), weapons from weaponTable,
  // escorts at their rows' strength, story state and score cleared.
  void newCampaign();

  // After every battle each weapon gets its full rounds back.
  void reloadWeapons();

  // The flagship part, for code that copies it into a battle slot.
  Unit& flagship() { return *this; }
  const Unit& flagship() const { return *this; }

  std::array<WeaponType, weaponCount> weapons;
  std::array<std::int32_t, 8> storyVars{};   // read and written only by scripts
  std::array<std::int32_t, 12> reservedWords{};  // always 0; kept for the save layout
  std::int32_t scriptPosition = 0;  // the main script's position when last saved or loaded
  std::int32_t score = 0;
  std::int32_t storyValue = 0;      // read and written only by scripts
  std::int32_t lastBattleLost = 0;  // 0 won, 1 lost
  std::array<std::int32_t, 3> escortMaxDurability{};  // escorts K, E, U
  std::array<std::int32_t, 3> escortAttack{};
};

}  // namespace orvane
