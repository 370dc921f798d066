/*
 * Draws a small arrow from a character picture, one canvas fill per visible pixel, in fixed
 * colours and at a fixed size.
 */
#include "comfort/pad_cursor_sprite.h"

#include <array>
#include <string_view>

#include "comfort/overlay_canvas.h"

namespace orvane {

namespace {

// 'X' edge, '.' fill, ' ' the frame shows through.
constexpr std::array<std::string_view, 17> kArrow = {
    "X",          "XX",         "X.X",        "X..X",       "X...X",     "X....X",
    "X.....X",    "X......X",   "X.......X",  "X........X", "X.....XXXXX", "X..X..X",
    "X.X X..X",   "XX  X..X",   "X    X..X",  "     X..X",  "      XX",
};

}  // namespace

// The picture's first character is an edge pixel with no offset, so the tip lands exactly on (x,
// y).
void drawPadCursor(OverlayCanvas& canvas, int x, int y) {
  for (std::size_t row = 0; row < kArrow.size(); ++row) {
    const std::string_view line = kArrow[row];
    for (std::size_t column = 0; column < line.size(); ++column) {
      // Gaps inside a row still count as columns: in "X.X X..X" the second part starts at x + 4.
      if (line[column] == ' ') continue;
      const int px = x + static_cast<int>(column);
      const int py = y + static_cast<int>(row);
      canvas.fill(Rect{px, py, px + 1, py + 1}, line[column] == 'X' ? rgb(0, 0, 0) : rgb(255, 255, 255));
    }
  }
}

}  // namespace orvane
