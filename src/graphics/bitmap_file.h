#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/display.h"
#include "graphics/surface_ptr.h"

namespace orvane {

class GameFiles;

enum class BmpStatus {
  Ok,
  Missing,    // no such file, or unreadable
  Malformed,  // not a picture any decoder can read
  BadSize,    // a picture no surface is made for (see pictureSizeAllowed)
};

// The largest picture the game makes a surface for: 8192 pixels either way and 16 M pixels,
// four times the largest picture it uses.
constexpr std::int64_t maxPictureSide = 8192;
constexpr std::int64_t maxPicturePixels = std::int64_t{16} << 20;
bool pictureSizeAllowed(std::int64_t width, std::int64_t height);

struct BmpPicture {
  BmpStatus status = BmpStatus::Missing;
  SurfacePtr surface;  // in the game's 32-bit format, when status is Ok
  BitmapInfo info;
  std::string problem;  // why a Malformed or BadSize picture was refused, for the message
};

// Decodes the bytes of a BMP file. The pixel-data offset, short colour tables, top-down rows
// and the longer version 4 and 5 headers are honoured.
BmpPicture decodeBmp(const unsigned char* data, std::size_t size);

// Reads and decodes a game picture ("BMP\\X.BMP"). Only the bytes its header can need are
// read. A picture that is there but cannot be shown is named on stderr with the reason.
BmpPicture readBmpFile(const GameFiles* files, std::string_view gamePath);

}  // namespace orvane
