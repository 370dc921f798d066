/*
 * Keeps an ARGB copy of the latest frame behind a mutex, with a flag that store raises and
 * takeFresh lowers, so several stores between two takes count as one.
 */
#include "app/presented_frame.h"

#include <SDL.h>

namespace orvane {

PresentedFrame::~PresentedFrame() { SDL_FreeSurface(copy_); }

bool PresentedFrame::store(const SDL_Surface& frame) {
  std::lock_guard guard(mutex_);
  if (copy_ == nullptr || copy_->w != frame.w || copy_->h != frame.h) {
    // The old copy is freed only once its replacement exists, so a failed allocation leaves it in
    // place.
    SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, frame.w, frame.h, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (fresh == nullptr) return false;
    SDL_FreeSurface(copy_);
    copy_ = fresh;
  }
  // ConvertPixels copies raw pixels: no blending, no colour key of the source.
  if (SDL_ConvertPixels(frame.w, frame.h, frame.format->format, frame.pixels, frame.pitch,
                        copy_->format->format, copy_->pixels, copy_->pitch) != 0) {
    return false;
  }
  fresh_ = true;
  return true;
}

bool PresentedFrame::takeFresh() {
  std::lock_guard guard(mutex_);
  bool was = fresh_;
  fresh_ = false;
  return was;
}

}  // namespace orvane
