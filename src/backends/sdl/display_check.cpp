/*
 * Starts SDL's video and judges by the driver it settled on whether a window could be seen; a
 * message means it could not, nullopt that the caller may go on.
 */
#include "backends/sdl/display_check.h"

#include <SDL.h>

#include <cstdlib>

namespace orvane {

bool noDisplayFound(std::string_view chosenDriver, const char* requestedDriver) {
  // An empty variable counts as unset.
  if (requestedDriver != nullptr && requestedDriver[0] != '\0') return false;
  return chosenDriver == "offscreen" || chosenDriver == "dummy";
}

std::optional<std::string> checkForDisplay() {
  const char* howToRunHeadless =
      "To play, start orvane from a desktop session (X11 or Wayland); to run without a window, "
      "use --headless (with --replay FILE), or choose SDL's video driver with SDL_VIDEODRIVER.";
  // Video that cannot start at all is the window's failure, reported when it is opened.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (noDisplayFound(driver ? driver : "", std::getenv("SDL_VIDEODRIVER"))) {
    // Balances the init above; on the nullopt return below, video stays started.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return std::string("no display found: neither DISPLAY nor WAYLAND_DISPLAY leads to one. ") +
           howToRunHeadless;
  }
  return std::nullopt;
}

}  // namespace orvane
