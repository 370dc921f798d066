#pragma once
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace orvane {

// Writes the 800 x 600 frame as a PNG file (its folder made when missing), through a
// temporary file renamed into place. False, with the reason in `error`, when it could not.
bool writeScreenshot(const SDL_Surface& frame, const std::filesystem::path& file, std::string& error);

}  // namespace orvane
