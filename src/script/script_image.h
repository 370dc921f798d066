#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// A .sin file as stored: byte 0 is a marker, '#' for plain text; any other marker means every
// following byte is stored as its bitwise complement. A stored 0xFF ends the file.
constexpr unsigned char kPlainScriptMarker = 0x23;
constexpr unsigned char kScrambledScriptMarker = 0x23 ^ 0xFF;

// Scrambling is its own inverse.
inline unsigned char scrambleScriptByte(unsigned char b) { return static_cast<unsigned char>(b ^ 0xFF); }

struct ScriptImageText {
  std::vector<std::string> lines;  // always at least two: one more than there are line ends
  bool scrambled = false;
};

// Cuts a stored file into lines: CR outside a two-byte character is dropped, LF outside one ends
// a line, and a byte 0x81..0xFE opens a two-byte character whose second byte is kept whatever
// it is. The piece after the last LF is a line too, even when empty.
ScriptImageText decodeScriptImage(std::string_view image);

// The stored image of a scrambled file holding `text`. Nullopt when text holds a NUL byte,
// which would be stored as 0xFF and end the file there.
std::optional<std::string> scrambleScriptText(std::string_view text);

}  // namespace orvane
