#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace orvane {

// What a `Script::step` stopped at. The values are fixed: the scenes switch on them.
enum class ScriptCode : std::int32_t {
  None = 0,  // no step has returned yet since the script was loaded
  Ignored = 1,
  Sound = 3,
  Music = 4,
  Picture = 5,
  Select = 6,
  Layer = 7,
  End = 8,
  Text = 9,
  Speech = 10,
  Fight = 11,
  Repair = 12,
  Save = 13,
  Roll = 14,
  Wait = 15,
  Speed = 16,
};

// The arguments a step hands to its scene. The caller owns the list and passes the same one to
// every step; a step writes only the entries its code uses, the rest keep what they held.
constexpr std::size_t kScriptOutputCount = 50;
using ScriptOutputs = std::array<std::string, kScriptOutputCount>;

// A "#SEL" remembers at most this many choice targets.
constexpr std::size_t kMaxChoices = 14;

}  // namespace orvane
