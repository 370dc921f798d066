/*
 * Saves a frame as a PNG under a temporary name beside its target, then renames it, so a failed
 * save leaves an older picture as it was.
 */
#include "platform/sdl/screenshot_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <system_error>

namespace orvane {

namespace fs = std::filesystem;

bool writeScreenshot(const SDL_Surface& frame, const fs::path& file, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Asks whether the folder is there now, whoever made it, rather than trusting the error from
  // creating it.
  if (!fs::is_directory(file.parent_path(), ec)) {
    error = file.parent_path().string() + ": cannot make the folder";
    return false;
  }
  const fs::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
  if (IMG_SavePNG(const_cast<SDL_Surface*>(&frame), temporary.c_str()) != 0) {
    error = file.string() + ": " + IMG_GetError();
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    error = file.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace orvane
