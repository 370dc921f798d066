#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pad_input.h"

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace orvane {

// Mapping lines (SDL's gamecontrollerdb format, one a line, '#' comments) added to SDL's
// game-controller database; lines for another platform are passed over. The message for the
// first line SDL refuses ("ORIGIN:LINE: ... (N more)"), or nullopt when all were taken.
std::optional<std::string> addPadMappings(std::string_view text, std::string_view origin);

// The pad family SDL reports for a controller type (SDL_GameControllerType).
PadFamily padFamilyOfType(int sdlControllerType);

// SDL's game-controller interface: the mappings SDL ships, SDL_GAMECONTROLLERCONFIG and the
// player's gamecontrollerdb.txt; pads opened as they are connected and closed as they go.
// A joystick SDL knows no mapping for is not a game controller and never opened.
class SdlGamepads {
 public:
  // Starts the interface; null (with SDL's reason in `error`) when it cannot. A malformed
  // mapping gives one message each for the variable and the file; the rest are used.
  static std::unique_ptr<SdlGamepads> open(const std::optional<std::filesystem::path>& playerMappings,
                                           std::vector<std::string>& messages, std::string& error);
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  ~SdlGamepads();

  // What an SDL event means for the pads: a pad connected or removed, a button, an axis, or
  // the window losing the focus (every held button let go). False for any other event.
  bool translate(const SDL_Event& sdlEvent, PadEvent& event);
  int openCount() const { return static_cast<int>(open_.size()); }

 private:
  SdlGamepads() = default;
  std::map<int, SDL_GameController*> open_;  // by SDL's instance id
  bool started_ = false;
};

}  // namespace orvane
