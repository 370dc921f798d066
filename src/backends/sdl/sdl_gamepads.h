#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/device_watch.h"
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

// Where Linux keeps the nodes of input devices, pads among them.
inline constexpr const char* kInputDeviceFolder = "/dev/input";

// SDL's game-controller interface: the mappings SDL ships, SDL_GAMECONTROLLERCONFIG and the
// player's gamecontrollerdb.txt; pads opened as they are connected and closed as they go.
// A joystick SDL knows no mapping for is not a game controller and never opened.
//
// SDL looks for new devices itself as it waits for events, and wakes the process for that every
// so often. While no pad is open that is switched off and a DeviceWatch on the folder of device
// nodes wakes the wait instead when something there changes; SDL then looks once. Where that
// folder cannot be watched, SDL goes on looking for itself.
class SdlGamepads {
 public:
  // Starts the interface; null (with SDL's reason in `error`) when it cannot. A malformed
  // mapping gives one message each for the variable and the file; the rest are used.
  static std::unique_ptr<SdlGamepads> open(
      const std::optional<std::filesystem::path>& playerMappings,
      std::vector<std::string>& messages, std::string& error,
      const std::filesystem::path& deviceFolder = kInputDeviceFolder);
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  ~SdlGamepads();

  // What an SDL event means for the pads: a pad connected or removed, a button, an axis, or
  // the window losing the focus (every held button let go). False for any other event.
  bool translate(const SDL_Event& sdlEvent, PadEvent& event);
  // True for the device watch's notice that the devices changed (SDL has looked for pads
  // again, and announces what it found as events of its own); the notice is no input.
  bool takeDeviceNotice(const SDL_Event& sdlEvent);
  int openCount() const { return static_cast<int>(open_.size()); }
  // Whether SDL looks for devices itself as it waits (see above).
  bool sdlLooksForDevices() const;

 private:
  SdlGamepads() = default;
  // SDL looks for devices itself while a pad is open (it reads the pad then too) or while
  // nothing else would tell it.
  void chooseWhoLooks();

  std::map<int, SDL_GameController*> open_;  // by SDL's instance id
  std::unique_ptr<DeviceWatch> watch_;
  bool started_ = false;
};

}  // namespace orvane
