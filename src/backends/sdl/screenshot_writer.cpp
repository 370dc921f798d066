#include "backends/sdl/screenshot_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <system_error>

namespace orvane {

namespace fs = std::filesystem;

bool writeScreenshot(const SDL_Surface& frame, const fs::path& file, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (!fs::is_directory(file.parent_path(), ec)) {
    error = file.parent_path().string() + ": cannot make the folder";
    return false;
  }
  // Opaque RGB: the frame's unused alpha byte would make the picture transparent.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, frame.w, frame.h, 24, SDL_PIXELFORMAT_RGB24);
  if (rgb == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* source = const_cast<SDL_Surface*>(&frame);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(source, &mode);
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  const bool copied = SDL_BlitSurface(source, nullptr, rgb, nullptr) == 0;
  SDL_SetSurfaceBlendMode(source, mode);
  const fs::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
  const bool saved = copied && IMG_SavePNG(rgb, temporary.c_str()) == 0;
  SDL_FreeSurface(rgb);
  if (!saved) {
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
