#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "image.h"

namespace orvane::assetgen {

// Windows BMP images, bottom-up rows padded to four bytes, no compression.
// 24-bit: no colour table. 8-bit: always a full 256-entry colour table (the game expects the
// pixels 1024 bytes after the header), built from the picture's own colours.
std::vector<std::uint8_t> encodeBmp24(const Image& img);
// Empty when the picture holds more than 256 colours.
std::vector<std::uint8_t> encodeBmp8(const Image& img);

// Writes the picture at the given depth (8 or 24). On failure prints one line on stderr
// naming the file and returns false.
bool writeBmp(const std::filesystem::path& path, const Image& img, int bitsPerPixel);

}  // namespace orvane::assetgen
