#pragma once
#include <cstddef>

#include "graphics/surface_ptr.h"

namespace orvane {

// Decodes a BMP file that SDL's own reader refuses: colour masks not on byte boundaries,
// unusual 16-bit layouts, 64-bit pixels, OS/2 and other header sizes. The headers are first
// rewritten into the common 40-byte form, then stb_image decodes the pixels. The result is an
// RGBA32 surface (null when the file cannot be decoded); the caller converts it to the game's
// format exactly as it does SDL's pictures. `pixelOffset` is where the pixels start (already
// mended by the caller when the file's own offset points into the headers).
SurfacePtr decodeBmpFallback(const unsigned char* data, std::size_t size, std::size_t pixelOffset);

}  // namespace orvane
