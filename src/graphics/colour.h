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

// Text layout flags; drawing always adds DT_WORDBREAK and DT_NOPREFIX.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_NOPREFIX = 0x800;

}  // namespace orvane
