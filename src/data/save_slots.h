#pragma once
#include <cstdint>
#include <string>

#include "data/fleet.h"
#include "platform/game_files.h"

namespace orvane {

// The game path of a slot: "SAVE\SAVE<n>.DAT".
std::string saveSlotPath(std::int32_t slot);

// Stores the main script's position in the fleet and writes the fleet to the slot. The file
// is written beside the slot under another name and then renamed over it, so a failure
// leaves the old save whole. Returns false, changing nothing, when the file cannot be written.
bool saveToSlot(Fleet& fleet, const GameFiles& files, std::int32_t slot);

// Starts a new campaign and reads the slot over it, keeping the fleet's script reference.
// The main script goes back one line, to the "#REPAIR" that led to the save. Returns false,
// changing nothing, when the slot has no readable file.
bool loadFromSlot(Fleet& fleet, const GameFiles& files, std::int32_t slot);

}  // namespace orvane
