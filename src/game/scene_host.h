#pragma once
#include <cstdint>
#include <functional>

#include "game/game_types.h"

namespace orvane {

// What a scene may ask of the shell that runs it. The shell implements it; scenes reach it
// through the game context and never know the shell itself.
class SceneHost {
 public:
  virtual ~SceneHost() = default;

  // Asks the shell to make `state` current and send it `event` (Enter or Resume) at the last
  // mouse position. The shell does it once the handler that asked has returned, in the same
  // loop step, requests in the order they came: what the caller does after asking still comes
  // before the next scene starts. False, after one line on stderr, when the scenes have
  // switched too often since the player last did anything (a script going round without
  // waiting): nothing is queued, and the caller shows its scene and waits.
  bool requestSwitch(GameState state, GameEvent event) { return queueSwitch(state, event, {}); }
  // The same, and `afterwards` runs once the next scene has handled `event` and every switch
  // that led to is done: for a caller whose own changes must come after the next scene's
  // opening, where the player sees the difference.
  bool requestSwitch(GameState state, GameEvent event, std::function<void()> afterwards) {
    return queueSwitch(state, event, std::move(afterwards));
  }
  // A switch asked for and not made yet: the scene that asked is on its way out.
  virtual bool switchPending() const = 0;

  // Shows the composed frame in the window (not while it is minimised).
  virtual void paintFrame() = 0;

  // Timers on the game's clock, delivered to the current state as Timer.
  virtual void setTimer(int id, std::uint32_t periodMs) = 0;
  virtual void killTimer(int id) = 0;

  // Starts the animation ticks (once; later calls do nothing).
  virtual void startAnimation() = 0;

  // The one way the game ends (Esc, the title's quit item, closing, the quit question):
  // quitRequested is set and the program leaves its loop, which then shuts the game down.
  virtual void quit() = 0;

 protected:
  virtual bool queueSwitch(GameState state, GameEvent event, std::function<void()> afterwards) = 0;
};

}  // namespace orvane
