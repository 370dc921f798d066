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

// The player's own font file, when it is one SDL_ttf can open (first face of a collection);
// nullopt with the reason in `error` otherwise.
std::optional<FontLocation> checkFontFile(const std::string& path, std::string& error);

}  // namespace orvane
