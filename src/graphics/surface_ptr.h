#pragma once
#include <memory>

struct SDL_Surface;

namespace orvane {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
// An SDL surface that frees itself.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A fresh w x h surface in the game's 32-bit format (colour in the low 24 bits, the top byte
// unused), copied without blending; null when w or h is not positive or memory runs out.
SurfacePtr makeGameSurface(int w, int h);

// Whether makeGameSurface can make a w x h surface as far as its size goes.
bool gameSurfaceFits(int w, int h);

}  // namespace orvane
