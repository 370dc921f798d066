#pragma once
#include <SDL.h>

#include <cstdint>

namespace orvane::testing {

// The raw 32-bit value at (x, y).
inline std::uint32_t rawPixel(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}
// The colour at (x, y) as 0xRRGGBB, whatever the unused top byte holds.
inline std::uint32_t colourAt(const SDL_Surface* s, int x, int y) {
  return rawPixel(s, x, y) & 0xFFFFFF;
}

}  // namespace orvane::testing
