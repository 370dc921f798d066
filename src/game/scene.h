#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "game/game_types.h"

namespace orvane {

// One game state (logo, title, story, battle, ...). A scene is built with the game context it
// plays in and keeps its own state; the shell calls it while it is the current state.
class Scene {
 public:
  // nextWake's answer when no tick can change anything until input or a timer comes.
  static constexpr int kNoWake = -1;

  virtual ~Scene() = default;

  // An event for this state at window point (x, y): Enter, Click, Timer, Resume, Tick,
  // RightClick or EnemyStep. A handler may switch states and dispatch inside this call.
  virtual void handle(int x, int y, GameEvent event) = 0;

  // One millisecond of animation while this scene is current (once the animation has started):
  // moves, the attack gauge, the roll's pages, the blink, Ctrl held. Default: nothing.
  virtual void tick(std::uint32_t /*nowMs*/) {}

  // Milliseconds from `nowMs` until a tick could change anything: 0 while something moves,
  // kNoWake while only input or a timer can. The windowed loop sleeps that long.
  virtual int nextWake(std::uint32_t /*nowMs*/) const { return kNoWake; }

  // The arrow keys and the wheel: move the view by (dx, dy) pixels. Default: nothing.
  virtual void scroll(int /*dx*/, int /*dy*/) {}

  // Adds what this scene keeps to the game's JSON state (every scene writes, current or not).
  virtual void writeState(nlohmann::json& /*state*/) const {}
};

// One scene for each state, by state number; an empty place swallows that state's events.
using SceneTable = std::array<std::unique_ptr<Scene>, kGameStateCount>;

}  // namespace orvane
