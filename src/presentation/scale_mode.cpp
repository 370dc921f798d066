/*
 * Turns scale modes into names and back, parsing by comparison with scaleModeName so that both
 * directions use the same spelling.
 */
#include "presentation/scale_mode.h"

namespace orvane {

std::string_view scaleModeName(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::Fit:
      return "fit";
    case ScaleMode::Stretch:
      return "stretch";
    case ScaleMode::Integer:
      break;
  }
  return "integer";
}

std::optional<ScaleMode> parseScaleMode(std::string_view name) {
  // A mode missing from this list could not be parsed.
  for (ScaleMode mode : {ScaleMode::Integer, ScaleMode::Fit, ScaleMode::Stretch}) {
    if (scaleModeName(mode) == name) return mode;
  }
  return std::nullopt;
}

}  // namespace orvane
