#pragma once
#include <string>

#include "graphics/frame_damage.h"
#include "platform/input.h"

struct SDL_Surface;

namespace orvane {

// What the game stands on: a real SDL window or the in-memory screen of headless runs.
// Every call comes from the one thread that runs the game.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // The frame just presented, straight from the game's surface: the host takes what it shows
  // from it now (the one copy of a present), so later drawing does not show until the next.
  virtual void showFrame(const SDL_Surface& frame) = 0;
  // The same when only the `changed` parts differ from the frame shown before: a window may
  // copy just those. By default the whole frame is taken.
  virtual void showChanges(const SDL_Surface& frame, const FrameDamage& changed) {
    (void)changed;
    showFrame(frame);
  }

  // The last presented frame (800 x 600), or null before the first present. Valid until the
  // next call of any host function.
  virtual SDL_Surface* lastFrame() = 0;

  // A message box with an error icon (texts in UTF-8). Returns when the player closed it.
  virtual void messageBox(const std::string& titleUtf8, const std::string& textUtf8) = 0;

  // The next input, waiting at most timeoutMs (-1: as long as it takes); false when none came
  // in that time, or when something else asks for the game's attention (a music notice).
  virtual bool waitInput(InputEvent& event, int timeoutMs) = 0;

  // Brings the window up to date with the last presented frame, if a new one came.
  virtual void refresh() {}

  virtual bool minimised() const { return false; }

  // A short note in the window's corner (UTF-8), drawn over the frame for about a second;
  // headless runs keep it.
  virtual void showNote(const std::string& /*textUtf8*/) {}
};

}  // namespace orvane
