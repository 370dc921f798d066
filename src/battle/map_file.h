#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/grid.h"
#include "data/records.h"

namespace orvane {

class GameFiles;

// Map files are a few hundred bytes; anything near this size is not a map.
inline constexpr std::size_t kMaxMapFileBytes = 1 << 20;

// A line of a map file as the game takes it, with its line number in the file.
struct MapLine {
  int number = 0;
  std::string text;  // without its line end
};

// The lines of a map file, read the way the game always has: a CR LF line end counts as LF,
// text is taken in pieces of at most 1023 bytes, and a piece without a newline (the last line
// of a file without a final newline, the first 1023 bytes of a longer line) is skipped.
// A NUL byte ends a line's text, so a NUL before the newline hides the newline too.
std::vector<MapLine> mapFileLines(std::span<const unsigned char> bytes);

// A decimal number as the map file writes it: leading blanks, an optional sign, digits; the
// first other byte ends it, no digits give 0. Values beyond 32 bits stop at the nearest limit.
std::int32_t readMapInteger(std::string_view text);

// What a map file says, read but not yet applied: values a file leaves out stay empty, so
// the battle keeps what the previous battle set. Nothing here draws.
struct MapFileData {
  // Every BMP value as "BMP\<value>", in file order: each is loaded in turn.
  std::vector<std::string> backgroundPaths;
  // The last background and music names short enough to keep (under 40 bytes).
  std::optional<std::string> backgroundFile;
  std::optional<std::string> musicFile;
  std::optional<std::int32_t> winRule;
  std::optional<std::int32_t> winNumber;
  std::optional<std::int32_t> loseRule;
  std::optional<std::int32_t> loseNumber;
  std::optional<std::int32_t> winPoints;
  // ME, F1, F2, F3 lines in file order: player slot 0..3 and its cell.
  struct ShipPlacement {
    int slot = 0;
    Cell cell;
  };
  std::vector<ShipPlacement> ships;
  // ENM lines that take a slot, at most kMaxEnemies, as the units they define.
  std::vector<Unit> enemies;
};

// Reads the lines of a map file (`path` names it in warnings, one stderr line each).
MapFileData parseMapFile(std::span<const unsigned char> bytes, const std::string& path);

// MAP\MAP<n>.DAT read and parsed; nothing when the file is missing (silently) or unreadable.
std::optional<MapFileData> readMapFile(int n, const GameFiles& files);

}  // namespace orvane
