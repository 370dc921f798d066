#pragma once
#include <cstdint>

namespace orvane {

// A colour as the game writes it: 0x00BBGGRR.
using ColourRef = std::uint32_t;

constexpr ColourRef rgb(int r, int g, int b) {
  return static_cast<ColourRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(ColourRef c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(ColourRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(ColourRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// "No colour": also what a colour match answers when it cannot look at the surface.
constexpr ColourRef CLR_INVALID = 0xFFFFFFFF;

// Every surface's transparent colour.
constexpr ColourRef keyBlue = rgb(0, 0, 255);

// A rectangle in pixels: left and top inside, right and bottom just outside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Whether a and b share a pixel.
constexpr bool overlaps(Rect a, Rect b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pixels a and b share (empty, with no width or height, when none).
constexpr Rect intersection(Rect a, Rect b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
          a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// Text layout flags; drawing always adds DT_WORDBREAK and DT_NOPREFIX.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_NOPREFIX = 0x800;

}  // namespace orvane
