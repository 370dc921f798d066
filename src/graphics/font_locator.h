#pragma once
#include <optional>
#include <string>

namespace orvane {

// A font file and the face inside it.
struct FontLocation {
  std::string path;
  int faceIndex = 0;
};

// The game's text face: "SimHei" when the system has it, else the fixed-pitch face of
// WenQuanYi Zen Hei. Nullopt when neither can be found.
std::optional<FontLocation> locateGameFont();

}  // namespace orvane
