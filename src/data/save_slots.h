#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/fleet.h"
#include "platform/game_files.h"
#include "platform/game_paths.h"

namespace orvane {

// Writes the fleet to the slot with `scriptPosition` (the main script's position) as its story
// position, and keeps that position in the fleet. The file is written beside the slot under
// another name and then renamed over it, so a failure leaves the old save whole. Returns false,
// changing nothing, when the file cannot be written.
bool saveToSlot(Fleet& fleet, const GameFiles& files, std::int32_t slot,
                std::int32_t scriptPosition);

// Starts a new campaign and reads the slot over it. Returns the position the main script goes
// to: one line before the stored one, the "#REPAIR" that led to the save. Nothing, changing
// nothing, when the slot has no readable file.
std::optional<std::int32_t> loadFromSlot(Fleet& fleet, const GameFiles& files, std::int32_t slot);

}  // namespace orvane
