#pragma once
#include <cstdint>

#include "game/game_types.h"

namespace orvane {

// What a scene may ask of the shell that runs it. The shell implements it; scenes reach it
// through the game context and never know the shell itself.
class SceneHost {
 public:
  virtual ~SceneHost() = default;

  // Stores the state and does nothing else; the caller dispatches Enter or Resume next.
  virtual void setState(int state) = 0;
  void setState(GameState state) { setState(static_cast<int>(state)); }
  virtual int state() const = 0;
  bool inState(GameState s) const { return state() == static_cast<int>(s); }

  // Calls the current state's handler now (nested in the caller); a state outside 0..7, or
  // one without a scene, swallows the event.
  virtual void dispatch(int x, int y, GameEvent event) = 0;

  // Shows the composed frame in the window (not while it is minimised).
  virtual void paintFrame() = 0;

  // Timers on the game's clock, delivered to the current state as Timer.
  virtual void setTimer(int id, std::uint32_t periodMs) = 0;
  virtual void killTimer(int id) = 0;

  // Starts the animation ticks (once; later calls do nothing).
  virtual void startAnimation() = 0;

  // Ends the run: the program leaves its loop (Esc, the title's quit item, closing).
  virtual void endRun() = 0;
};

}  // namespace orvane
