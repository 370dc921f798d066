#include "graphics/surface_ptr.h"

#include <SDL.h>

#include <cstdint>

namespace orvane {

namespace {
// A surface larger than this is refused like one the video memory could not hold.
constexpr std::uint64_t maxSurfaceBytes = 256u << 20;
}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

bool gameSurfaceFits(int w, int h) {
  return w > 0 && h > 0 && static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4 <= maxSurfaceBytes;
}

SurfacePtr makeGameSurface(int w, int h) {
  if (!gameSurfaceFits(w, h)) return nullptr;
  // ARGB8888 with blending off: SDL's colour key then compares the colour bits alone, and
  // copies take the top byte along untouched, so it never matters what it holds.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface) SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
  return surface;
}

}  // namespace orvane
