#include "backends/sdl/sdl_window_host.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "backends/sdl/player_key_map.h"
#include "backends/sdl/sdl_input.h"

namespace orvane {

std::unique_ptr<SdlWindowHost> SdlWindowHost::open(std::string& error,
                                                   const WindowChoices& choices) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindowHost> host(new SdlWindowHost());
  host->presenter_ = FramePresenter::open(choices, error);
  if (host->presenter_ == nullptr) return nullptr;
  return host;
}

SdlWindowHost::~SdlWindowHost() {
  pads_.reset();
  presenter_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowHost::showFrame(const SDL_Surface& frame) {
  if (presenter_->takeFrame(frame)) needsDraw_ = true;
}

void SdlWindowHost::showChanges(const SDL_Surface& frame, const FrameDamage& changed) {
  if (presenter_->takeChanges(frame, changed)) needsDraw_ = true;
}

SDL_Surface* SdlWindowHost::lastFrame() { return presenter_->readFrame(); }

void SdlWindowHost::messageBox(const std::string& titleUtf8, const std::string& textUtf8) {
  showErrorBox(titleUtf8, textUtf8, presenter_ ? presenter_->window() : nullptr);
}

void SdlWindowHost::showErrorBox(const std::string& titleUtf8, const std::string& textUtf8,
                                 SDL_Window* parent) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, titleUtf8.c_str(), textUtf8.c_str(),
                               parent) != 0) {
    std::cerr << titleUtf8 << ": " << textUtf8 << '\n';
  }
}

bool SdlWindowHost::waitInput(InputEvent& event, int timeoutMs) {
  const std::uint32_t start = SDL_GetTicks();
  for (;;) {
    // -1: as long as it takes; a corner note going away needs the window drawn again, even
    // with no input coming, so its end bounds the wait.
    int left = -1;
    if (timeoutMs >= 0) {
      const int elapsed = static_cast<int>(SDL_GetTicks() - start);
      left = timeoutMs > elapsed ? timeoutMs - elapsed : 0;
    }
    const auto note = presenter_->msUntilNoteExpiry();
    int wait = left;
    if (note) wait = left < 0 ? static_cast<int>(*note) + 1 : std::min(left, static_cast<int>(*note) + 1);

    SDL_Event sdlEvent;
    int got = 0;
    if (wait < 0) {
      got = SDL_WaitEvent(&sdlEvent);
    } else {
      got = wait > 0 ? SDL_WaitEventTimeout(&sdlEvent, wait) : SDL_PollEvent(&sdlEvent);
    }
    if (got == 0) {
      if (note && !presenter_->msUntilNoteExpiry()) redraw();
      if (wait != left) continue;  // only the note's time was up
      return false;
    }
    if (sdlEvent.type == SDL_WINDOWEVENT) {
      switch (sdlEvent.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          presenter_->invalidate();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // What the desktop showed over the window is gone: the game's present that follows
          // draws it whole.
          presenter_->invalidate();
          break;
        default:
          break;
      }
    }
    if (handleWindowSide(sdlEvent)) continue;
    // A device came or went: SDL has looked, and what it found comes as its own events.
    if (pads_ && pads_->takeDeviceNotice(sdlEvent)) continue;
    if (pads_) {
      InputEvent pad;
      pad.type = InputEvent::Type::Pad;
      if (pads_->translate(sdlEvent, pad.pad)) {
        event = pad;
        return true;
      }
    }
    if (translateSdlEvent(sdlEvent, event)) return true;
    // An event of the game's own (the audio device's notice that a piece ended) is no input,
    // but the game has something to look at.
    if (sdlEvent.type >= SDL_USEREVENT && sdlEvent.type < SDL_LASTEVENT) return false;
  }
}

void SdlWindowHost::showNote(const std::string& textUtf8) {
  presenter_->showNote(textUtf8);
  redraw();
}

std::vector<std::string> SdlWindowHost::openPads(
    const std::optional<std::filesystem::path>& playerMappings,
    const std::filesystem::path& deviceFolder) {
  std::vector<std::string> messages;
  if (pads_) return messages;
  std::string error;
  pads_ = SdlGamepads::open(playerMappings, messages, error, deviceFolder);
  if (!pads_) messages.push_back("game controllers cannot be used: " + error);
  return messages;
}

void SdlWindowHost::refresh() {
  if (!needsDraw_ || minimised_) return;
  needsDraw_ = false;
  presenter_->present();
}

void SdlWindowHost::redraw() {
  needsDraw_ = true;
  refresh();
}

bool SdlWindowHost::handleWindowSide(SDL_Event& e) {
  if (auto key = playerKeyOf(e)) {
    if (playerKeys_) playerKeys_(*key);
    return true;
  }
  if (isPlayerKeyRelease(e)) return true;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // A new size needs the frame drawn again at its new scale.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        presenter_->invalidate();
        redraw();
      }
      return false;
    case SDL_MOUSEMOTION:
      if (auto at = presenter_->toFrame(e.motion.x, e.motion.y)) {
        e.motion.x = at->x;
        e.motion.y = at->y;
        return false;
      }
      return true;  // over the bars: as outside an 800 x 600 window
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (auto at = presenter_->toFrame(e.button.x, e.button.y)) {
        e.button.x = at->x;
        e.button.y = at->y;
        return false;
      }
      return true;  // presses on the bars are ignored
    default:
      return false;
  }
}

}  // namespace orvane
