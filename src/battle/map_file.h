#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Map files are a few hundred bytes; anything near this size is not a map.
inline constexpr std::size_t kMaxMapFileBytes = 1 << 20;

// "MAP\MAP<n>.DAT".
std::string mapFilePath(int n);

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

}  // namespace orvane
