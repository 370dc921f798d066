#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Whether SDL ended up with no display: it chose a video driver that shows nothing
// (`offscreen`, `dummy`) although nobody asked for one through SDL_VIDEODRIVER
// (`requestedDriver`, null when unset).
bool noDisplayFound(std::string_view chosenDriver, const char* requestedDriver);

// Starts SDL's video; the message for the player (no display found, and how to run
// headless) when there is none to open a window on. Video that does not start at all is
// left to the window's own failure.
std::optional<std::string> checkForDisplay();

}  // namespace orvane
