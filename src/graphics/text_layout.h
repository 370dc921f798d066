#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/line_breaking.h"

namespace orvane {

// One character of a GBK text: its bytes and its width in half cells (1 for a single-byte
// character, 2 for a two-byte one, 0 for a stray byte that is skipped).
struct GbkChar {
  std::size_t offset = 0;
  std::size_t length = 1;
  int halfCells = 1;
};

// The character at `offset` (which must be inside `text`).
GbkChar gbkCharAt(std::string_view text, std::size_t offset);

// One laid-out line: bytes [begin, end) of the text, trailing spaces left out.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  int width = 0;  // pixels
};

// Breaks a GBK text into lines no wider than maxWidth pixels, as the game's text boxes do:
// at spaces (the spaces at a break are dropped) and before or after any two-byte character;
// a word wider than the line is broken where it overflows; CR, LF and CR LF end a line.
// A line holds at least one character. The text ends at its first NUL.
// Single-byte characters are halfCell pixels wide, two-byte ones twice that.
// LineBreaking::Chinese moves a break between two characters back over as few characters as it
// takes (one, unless marks stand together) so that the next line does not begin with closing
// punctuation and this one does not end with opening punctuation; the text after it flows on
// as before. A line that would be left empty keeps its break.
std::vector<TextLine> layoutText(std::string_view text, int maxWidth, int halfCell,
                                 LineBreaking breaking = LineBreaking::Original);

}  // namespace orvane
