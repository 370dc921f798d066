#pragma once
#include <cstdint>

#include "graphics/colour.h"

struct SDL_Surface;

namespace orvane {

// A solid line of penWidth pixels from (x0, y0) towards (x1, y1), in a raw pixel value.
// A one-pixel line leaves out its end point; a wider pen covers both ends with its square.
void drawLineOn(SDL_Surface* surface, int x0, int y0, int x1, int y1, int penWidth,
                std::uint32_t pixel);

// Complements the colour bits of every pixel of r inside the surface.
void invertRectOn(SDL_Surface* surface, Rect r);

}  // namespace orvane
