#pragma once
#include <cstddef>
#include <string_view>

#include "graphics/display.h"
#include "graphics/surface_ptr.h"

namespace orvane {

class GameFiles;

enum class BmpStatus {
  Ok,
  Missing,    // no such file, unreadable, or too large to read
  Malformed,  // not a picture SDL can read, or cut short
  BadSize,    // a picture no surface can be made for (its size does not fit 16 bits)
};

struct BmpPicture {
  BmpStatus status = BmpStatus::Missing;
  SurfacePtr surface;  // in the game's 32-bit format, when status is Ok
  BitmapInfo info;
};

// Decodes the bytes of a BMP file. The pixel-data offset, short colour tables, top-down rows
// and the longer version 4 and 5 headers are honoured.
BmpPicture decodeBmp(const unsigned char* data, std::size_t size);

// Reads and decodes a game picture ("BMP\\X.BMP").
BmpPicture readBmpFile(const GameFiles* files, std::string_view gamePath);

}  // namespace orvane
