#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/input.h"

struct SDL_Surface;

namespace orvane {

// What a replay plays into: the game, or the campaign list before it. The replay's lines go on
// from one to the next when the first hands over (the list started a campaign, the game left
// for the list).
class ReplayTarget {
 public:
  virtual ~ReplayTarget() = default;
  virtual void handleInput(const InputEvent& event) = 0;
  // Input is passed over once the run has ended; pictures and states are still written.
  virtual bool runEnded() const = 0;
  // The next lines belong to another target.
  virtual bool handingOver() const { return false; }
  // The frame without the overlays (`shot`) and the window's picture (`screen`); null before
  // the first present.
  virtual SDL_Surface* gameFrame() = 0;
  virtual SDL_Surface* windowPicture() = 0;
  // The JSON state (`state`).
  virtual nlohmann::json replayState() const = 0;
};

}  // namespace orvane
