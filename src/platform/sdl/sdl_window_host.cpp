#include "platform/sdl/sdl_window_host.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "platform/sdl/player_key_map.h"
#include "platform/sdl/sdl_input.h"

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
  host->wakeEvent_ = SDL_RegisterEvents(1);
  return host;
}

SdlWindowHost::~SdlWindowHost() {
  presenter_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowHost::showFrame(const SDL_Surface& frame) {
  if (!frame_.store(frame)) return;
  // The animation thread presents too: wake the UI thread, which alone may draw the window.
  if (wakeEvent_ != static_cast<std::uint32_t>(-1)) {
    SDL_Event wake{};
    wake.type = wakeEvent_;
    SDL_PushEvent(&wake);
  }
}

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
    const int elapsed = static_cast<int>(SDL_GetTicks() - start);
    const int left = timeoutMs > elapsed ? timeoutMs - elapsed : 0;
    // A corner note going away needs the window drawn again, even with no input coming.
    const auto note = presenter_->msUntilNoteExpiry();
    const int wait = note ? std::min<int>(left, static_cast<int>(*note) + 1) : left;
    SDL_Event sdlEvent;
    const int got = wait > 0 ? SDL_WaitEventTimeout(&sdlEvent, wait) : SDL_PollEvent(&sdlEvent);
    if (got == 0) {
      if (note && !presenter_->msUntilNoteExpiry()) redraw();
      if (wait < left) continue;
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
          break;
        default:
          break;
      }
    }
    if (sdlEvent.type == wakeEvent_) {
      // A frame came from the animation thread: draw it now, then wait on for input.
      refresh();
      continue;
    }
    if (handleWindowSide(sdlEvent)) continue;
    if (translateSdlEvent(sdlEvent, event)) return true;
  }
}

void SdlWindowHost::refresh() {
  if (frame_.takeFresh()) needsDraw_ = true;
  if (!needsDraw_ || minimised_) return;
  needsDraw_ = false;
  redraw();
}

void SdlWindowHost::redraw() {
  if (minimised_) return;
  std::lock_guard guard(frame_.lock());
  presenter_->present(frame_.surface());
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
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw();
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
