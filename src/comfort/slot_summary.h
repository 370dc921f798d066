#pragma once
#include <cstdint>
#include <string>

namespace orvane {

class GameFiles;

// What a save slot holds, read for the load menu's hover note without touching the game.
struct SlotSummary {
  enum class Kind { Empty, Unreadable, Saved };
  Kind kind = Kind::Empty;
  std::string savedAt;  // the file's time, local, "YYYY-MM-DD HH:MM"
  std::int32_t score = 0;
  std::int32_t armour = 0;
};

// Reads SAVE\SAVE<slot>.DAT: empty when there is no such file, unreadable when it cannot be
// read or is shorter than a whole save image.
SlotSummary summariseSlot(const GameFiles& files, std::int32_t slot);

// The note shown for it (UTF-8): the time, score and armour, "空" or "无法读取".
std::string slotSummaryWords(const SlotSummary& summary);

}  // namespace orvane
