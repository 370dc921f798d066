#pragma once
#include <string>

#include "platform/input.h"

struct SDL_Surface;

namespace orvane {

// What the game window stands on: a real SDL window or the in-memory screen of headless runs.
// showFrame, minimised and messageBox come with the shell's mutex held, from the UI thread or
// the animation thread (a tick presents, and may meet a surface failure); every other call
// comes from the UI thread only.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // The frame just presented; the host keeps its own copy, so later drawing does not show
  // until the next present.
  virtual void showFrame(const SDL_Surface& frame) = 0;

  // The last presented frame (800 x 600), or null before the first present.
  virtual SDL_Surface* lastFrame() = 0;

  // What the window shows instead of the last frame: the frame with the comfort overlays over
  // a copy of it (the host keeps its own copy), or null to show the frame as it is.
  // lastFrame() stays the game's frame alone.
  virtual void showPicture(const SDL_Surface* picture) { (void)picture; }

  // A message box with an error icon (texts in UTF-8). Returns when the player closed it.
  virtual void messageBox(const std::string& titleUtf8, const std::string& textUtf8) = 0;

  // The next input, waiting at most timeoutMs; false when none came in that time.
  virtual bool waitInput(InputEvent& event, int timeoutMs) = 0;

  // Brings the window up to date with the last presented frame, if a new one came.
  virtual void refresh() {}

  virtual bool minimised() const { return false; }
};

}  // namespace orvane
