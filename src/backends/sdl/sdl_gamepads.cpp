#include "backends/sdl/sdl_gamepads.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gamepad/pad_names.h"

namespace orvane {

namespace {

// The file a player puts beside the settings; larger ones are not read.
constexpr std::uintmax_t kMaxMappingFileBytes = 4 * 1024 * 1024;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// SDL names buttons and axes; the game's own enums follow by name, never by number.
std::optional<PadButton> buttonOf(Uint8 sdlButton) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
  return name ? padButtonNamed(name) : std::nullopt;
}

std::optional<PadAxis> axisOf(Uint8 sdlAxis) {
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(sdlAxis));
  return name ? padAxisNamed(name) : std::nullopt;
}

// The event the device watch pushes to wake the wait: one type for the whole process.
Uint32 deviceNoticeType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

}  // namespace

std::optional<std::string> addPadMappings(std::string_view text, std::string_view origin) {
  int lineNumber = 0;
  int firstBad = 0;
  int bad = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    // The file is shared between systems: lines for another are not this one's to judge.
    const std::size_t platform = line.find("platform:");
    if (platform != std::string_view::npos && line.substr(platform).rfind("platform:Linux", 0) != 0) continue;
    if (SDL_GameControllerAddMapping(std::string(line).c_str()) < 0) {
      if (bad++ == 0) firstBad = lineNumber;
    }
  }
  if (bad == 0) return std::nullopt;
  std::string message = std::string(origin) + ":" + std::to_string(firstBad) +
                        ": malformed game controller mapping, not used";
  if (bad > 1) message += " (" + std::to_string(bad - 1) + " more)";
  return message;
}

PadFamily padFamilyOfType(int sdlControllerType) {
  switch (static_cast<SDL_GameControllerType>(sdlControllerType)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return PadFamily::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return PadFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return PadFamily::Nintendo;
    default:
      return PadFamily::Generic;
  }
}

std::unique_ptr<SdlGamepads> SdlGamepads::open(
    const std::optional<std::filesystem::path>& playerMappings, std::vector<std::string>& messages,
    std::string& error, const std::filesystem::path& deviceFolder) {
  std::unique_ptr<SdlGamepads> pads(new SdlGamepads());
  // Watched before SDL first looks, so that nothing plugged in between goes unseen. Where it
  // cannot be watched SDL looks for itself, as it would anyway: no message.
  if (deviceNoticeType() != static_cast<Uint32>(-1)) {
    std::string watchError;
    pads->watch_ = DeviceWatch::start(
        deviceFolder,
        [] {
          SDL_Event notice{};
          notice.type = deviceNoticeType();
          SDL_PushEvent(&notice);
        },
        watchError);
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  pads->started_ = true;
  pads->chooseWhoLooks();
  // SDL has read the variable already and passed over what it could not use, silently.
  if (const char* variable = std::getenv("SDL_GAMECONTROLLERCONFIG")) {
    if (auto message = addPadMappings(variable, "SDL_GAMECONTROLLERCONFIG")) messages.push_back(*message);
  }
  if (playerMappings) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(*playerMappings, ec);
    if (!ec && size > kMaxMappingFileBytes) {
      messages.push_back(playerMappings->string() + ": larger than 4 MiB, not read");
    } else if (!ec) {
      std::ifstream in(*playerMappings, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      if (!in) {
        messages.push_back(playerMappings->string() + ": cannot be read");
      } else if (auto message = addPadMappings(text.str(), playerMappings->string())) {
        messages.push_back(*message);
      }
    }
  }
  // Pads already connected are announced as connected now (SDL_CONTROLLERDEVICEADDED).
  return pads;
}

SdlGamepads::~SdlGamepads() {
  watch_.reset();
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  if (!started_) return;
  SDL_ResetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::sdlLooksForDevices() const {
  return SDL_GetHintBoolean(SDL_HINT_AUTO_UPDATE_JOYSTICKS, SDL_TRUE);
}

void SdlGamepads::chooseWhoLooks() {
  const bool watched = watch_ && watch_->watching();
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, open_.empty() && watched ? "0" : "1");
}

bool SdlGamepads::takeDeviceNotice(const SDL_Event& e) {
  if (e.type != deviceNoticeType()) return false;
  chooseWhoLooks();  // the folder may have gone
  SDL_JoystickUpdate();
  return true;
}

bool SdlGamepads::translate(const SDL_Event& e, PadEvent& event) {
  event = PadEvent{};
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; the pad is known by its instance id from now on.
      SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
      if (controller == nullptr) return false;
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (open_.count(id) != 0) {  // announced twice: it is open already
        SDL_GameControllerClose(controller);
        return false;
      }
      open_[id] = controller;
      chooseWhoLooks();
      event.what = PadEvent::What::Added;
      event.pad = id;
      event.family = padFamilyOfType(SDL_GameControllerGetType(controller));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = open_.find(e.cdevice.which);
      if (it == open_.end()) return false;
      SDL_GameControllerClose(it->second);
      open_.erase(it);
      chooseWhoLooks();
      event.what = PadEvent::What::Removed;
      event.pad = e.cdevice.which;
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto button = buttonOf(e.cbutton.button);
      if (!button || open_.count(e.cbutton.which) == 0) return false;
      event.what = e.type == SDL_CONTROLLERBUTTONDOWN ? PadEvent::What::Down : PadEvent::What::Up;
      event.pad = e.cbutton.which;
      event.button = *button;
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto axis = axisOf(e.caxis.axis);
      if (!axis || open_.count(e.caxis.which) == 0) return false;
      event.what = PadEvent::What::Axis;
      event.pad = e.caxis.which;
      event.axis = *axis;
      event.value = e.caxis.value;
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      event.what = PadEvent::What::LetGo;
      return true;
    default:
      return false;
  }
}

}  // namespace orvane
