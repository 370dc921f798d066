#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace orvane::assetgen {

// The game's icon at `size` × `size` pixels, RGBA rows top first: the flagship over a starfield
// on a rounded square, transparent outside it.
std::vector<std::uint8_t> drawIcon(int size);

// Writes the icon as PNG; false (with a message on stderr) when the file cannot be written.
bool writeIconPng(const std::filesystem::path& file, int size);

}  // namespace orvane::assetgen
