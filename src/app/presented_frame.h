#pragma once
#include <mutex>

struct SDL_Surface;

namespace orvane {

// The host's own copy of the last presented frame, in 32-bit ARGB. Stored from any thread
// (under the game's mutex), read by the UI thread when it brings the window up to date.
class PresentedFrame {
 public:
  PresentedFrame() = default;
  ~PresentedFrame();
  PresentedFrame(const PresentedFrame&) = delete;
  PresentedFrame& operator=(const PresentedFrame&) = delete;

  // Copies the frame; false when the copy cannot be made (the old copy stays).
  bool store(const SDL_Surface& frame);

  // The copy, or null before the first store. Valid until the next store.
  SDL_Surface* surface() { return copy_; }

  // True once per store: whether a frame came since the last call.
  bool takeFresh();

  // Held while reading surface() against a store from another thread.
  std::mutex& lock() { return mutex_; }

 private:
  std::mutex mutex_;
  SDL_Surface* copy_ = nullptr;
  bool fresh_ = false;
};

}  // namespace orvane
