#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// A 40-byte GBK name field: at most 39 bytes and a terminating NUL.
using NameField = std::array<char, 40>;

// Stores a name with its NUL. A name of 40 bytes or more is dropped, not shortened: the field
// is left all zero. Returns whether the name was stored.
bool setName(NameField& field, std::string_view name);

// The bytes of a name field up to its first NUL (all 40 if it holds none).
std::string nameText(const NameField& field);

// A weapon's aiming figures and the state of the timing gauge of one attack.
struct AttackGauge {
  std::int32_t accuracy = 0;      // may be negative; with the target's evasion sets gauge speed
  std::int32_t hitZone = 0;       // a second stop at most this counts
  std::int32_t attack = 0;
  std::int32_t criticalZone = 0;  // a second stop below this is critical
  std::int32_t gauge = 0;
  std::int32_t firstStop = 0;
  std::int32_t secondStop = 999;  // 999: not stopped a second time yet
  std::int32_t stopCount = 0;     // clicks taken so far, 0 to 3
  std::int32_t gaugeLimit = 100;  // where the gauge turns back
  std::uint32_t gaugeStartTime = 0;

  // All four figures and the gauge state back to rest; gaugeStartTime is kept.
  void clearGauge();
  // The gauge state only; the four figures are kept.
  void resetGauge();
};

struct WeaponType : AttackGauge {
  NameField name{};
  std::int32_t maxDurability = 1;  // kept and saved, read by no rule
  std::int32_t durability = 1;
  std::int32_t range = 0;
  std::int32_t ammo = 0;  // at 0 or below the weapon cannot fire
  std::int32_t maxAmmo = 0;

  WeaponType();

  void defineWeapon(std::string_view weaponName, std::int32_t durabilityFigure,
                    std::int32_t rangeFigure, std::int32_t accuracyFigure,
                    std::int32_t hitZoneFigure, std::int32_t attackFigure,
                    std::int32_t criticalZoneFigure, std::int32_t ammoFigure);
};

// A ship. A ship kind (a row of shipTable) is a Unit used as a template.
class Unit {
 public:
  Unit();
  virtual ~Unit() = default;
  Unit(const Unit&) = default;
  Unit& operator=(const Unit&) = default;

  // Empties the record (gone = 1). Keeps weapon, weaponIndex, homeX, homeY and actState.
  virtual void reset();

  // Fills the record from a ship's figures. The accuracy figure is also the ship's evasion;
  // the built-in weapon is named like the ship and carries 500 rounds; the previous cell
  // becomes the home cell.
  void defineUnit(std::string_view unitName, std::int32_t durabilityFigure,
                  std::int32_t armourFigure, std::int32_t moveFigure, std::int32_t sightFigure,
                  std::int32_t pictureFigure, std::int32_t rangeFigure,
                  std::int32_t accuracyFigure, std::int32_t hitZoneFigure,
                  std::int32_t attackFigure, std::int32_t criticalZoneFigure,
                  std::int32_t sideFigure, std::uint8_t goneFigure, std::int32_t xFigure,
                  std::int32_t yFigure, std::int32_t aiModeFigure,
                  std::int32_t scoreValueFigure);

  // Copies every field of other; this record keeps its own class (a Fleet stays a Fleet).
  void copyUnit(const Unit& other) { Unit::operator=(other); }

  NameField name{};
  std::int32_t maxDurability = 1;
  std::int32_t durability = 1;  // destroyed at 0 or below
  std::int32_t armour = 0;
  std::int32_t move = 1;   // cells per turn
  std::int32_t sight = 1;  // reveal distance in cells (Manhattan)
  WeaponType weapon;
  std::int32_t weaponIndex = 0;  // flagship: which fleet weapon is in `weapon`
  std::int32_t reserved = 0;     // always 0; kept for the save layout
  std::int32_t picture = 0;      // unitPictureFiles index and sprite row
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t homeX = 0;
  std::int32_t homeY = 0;
  std::int32_t side = 0;      // 1 for map enemies, read by no rule
  std::uint8_t gone = 1;      // 1: empty slot or destroyed
  std::int32_t actState = 0;  // action state within the turn
  std::int32_t cannonCharge = 0;
  std::int32_t aiMode = 0;
  std::int32_t scoreValue = 0;  // added to the fleet's score when destroyed
  std::int32_t evasion = 0;
};

// A ship kind is a Unit record used as a template.
using ShipType = Unit;

constexpr int weaponCount = 6;
constexpr int shipTypeCount = 4;

// The flagship's six weapons, in weapon-menu order; row 5 is the main cannon.
// Built on first use, so the table is ready however early it is read.
const std::array<WeaponType, weaponCount>& weaponTable();

// Row 0 the flagship Orvane, rows 1 to 3 the escorts K, E, U.
const std::array<Unit, shipTypeCount>& shipTable();

}  // namespace orvane
