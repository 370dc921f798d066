/*
 * Saves a frame as a PNG, making its folder first; false comes with the reason in `error`.
 */
#include "backends/sdl/screenshot_writer.h"

#include <system_error>

#include "graphics/png_file.h"

namespace orvane {

namespace fs = std::filesystem;

bool writeScreenshot(const SDL_Surface& frame, const fs::path& file, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // The folder being there decides, not the code left by creating it.
  if (!fs::is_directory(file.parent_path(), ec)) {
    error = file.parent_path().string() + ": cannot make the folder";
    return false;
  }
  if (auto failure = writePngFile(frame, file)) {
    error = std::move(*failure);
    return false;
  }
  return true;
}

}  // namespace orvane
