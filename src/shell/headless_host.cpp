#include "shell/headless_host.h"

#include <SDL.h>

#include <iostream>

namespace orvane {

HeadlessHost::~HeadlessHost() { SDL_FreeSurface(screen_); }

void HeadlessHost::showFrame(const SDL_Surface& frame) {
  if (screen_ == nullptr || screen_->w != frame.w || screen_->h != frame.h ||
      screen_->format->format != frame.format->format) {
    // The frame's own layout: the copy is a straight one.
    SDL_Surface* made =
        SDL_CreateRGBSurfaceWithFormat(0, frame.w, frame.h, 32, frame.format->format);
    if (made == nullptr) return;  // the old screen stays
    SDL_FreeSurface(screen_);
    screen_ = made;
  }
  // Raw pixels: no blending and no colour key of the source.
  if (SDL_ConvertPixels(frame.w, frame.h, frame.format->format, frame.pixels, frame.pitch,
                        screen_->format->format, screen_->pixels, screen_->pitch) == 0) {
    ++framesShown_;
  }
}

void HeadlessHost::messageBox(const std::string& titleUtf8, const std::string& textUtf8) {
  std::cerr << titleUtf8 << ": " << textUtf8 << '\n';
  messages_.push_back({titleUtf8, textUtf8});
}

void HeadlessHost::showNote(const std::string& textUtf8) {
  std::cerr << "note: " << textUtf8 << '\n';
  notes_.push_back(textUtf8);
}

bool HeadlessHost::waitInput(InputEvent&, int) { return false; }

}  // namespace orvane
