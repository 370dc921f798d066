#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/fleet.h"

namespace orvane {

// A saved game is the fleet's 944-byte image, little-endian, with no header.
constexpr std::size_t saveRecordSize = 944;
using SaveRecord = std::array<std::uint8_t, saveRecordSize>;

// Offsets inside the image that other code and tests need by name.
constexpr std::size_t saveNameOffset = 4;
constexpr std::size_t saveFlagshipWeaponOffset = 64;
constexpr std::size_t saveWeaponsOffset = 220;
constexpr std::size_t saveWeaponSize = 100;
constexpr std::size_t saveStoryVarsOffset = 820;
constexpr std::size_t saveScriptOffset = 900;
constexpr std::size_t saveScriptPositionOffset = 904;

// The fleet as it goes into a file: every field at its fixed place, 0 in the first four
// bytes, in the padding after `gone` and where the script reference sits.
SaveRecord encodeSaveRecord(const Fleet& fleet);

// Lays the bytes of a save file over the fleet's image: the bytes present replace the start
// of the record, fields beyond a short file keep their values, bytes past 944 are ignored.
// The first four bytes and the script reference are never taken from the file.
void decodeSaveRecord(std::span<const std::uint8_t> bytes, Fleet& fleet);

}  // namespace orvane
