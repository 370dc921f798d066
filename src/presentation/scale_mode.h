#pragma once
#include <optional>
#include <string_view>

namespace orvane {

// How the 800 x 600 frame fills the window.
enum class ScaleMode {
  Integer,  // the largest whole multiple that fits, black bars around it
  Fit,      // as large as fits keeping the 4:3 shape, smoothly filtered
  Stretch,  // fills the whole window
};

std::string_view scaleModeName(ScaleMode mode);
std::optional<ScaleMode> parseScaleMode(std::string_view name);

}  // namespace orvane
