#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "comfort/overlay_scene.h"
#include "game/game_types.h"

namespace orvane {

// One game state (logo, title, story, battle, ...). A scene is built with the game context it
// plays in and keeps its own state; the shell calls it while it is the current state and asks
// it what the shell needs to know of it (the scene's data stays the scene's).
class Scene {
 public:
  // nextWake's answer when no tick can change anything until input or a timer comes.
  static constexpr int kNoWake = -1;

  virtual ~Scene() = default;

  // The display exists: the scene builds what it draws with (its fixed menus). The shell
  // calls it once, for every scene in state order, before the logo is entered.
  virtual void prepare() {}

  // An event for this state at window point (x, y): Enter, Click, Timer, Resume, Tick,
  // RightClick or EnemyStep. A handler that hands over to another scene asks for the switch
  // (SceneHost::requestSwitch); the shell makes it after the handler returns.
  virtual void handle(int x, int y, GameEvent event) = 0;

  // One millisecond of animation while this scene is current (once the animation has started):
  // moves, the attack gauge, the roll's pages, the blink, Ctrl held. Default: nothing.
  virtual void tick(std::uint32_t /*nowMs*/) {}

  // Milliseconds from `nowMs` until a tick could change anything: 0 while something moves,
  // kNoWake while only input or a timer can. The windowed loop sleeps that long.
  virtual int nextWake(std::uint32_t /*nowMs*/) const { return kNoWake; }

  // The player plays against the game's clock now (the attack gauge runs, a ship moves): with
  // pause_on_focus_loss the shell holds the clock while the window is away. Default: no.
  virtual bool racesTheClock() const { return false; }

  // The arrow keys and the wheel: move the view by (dx, dy) pixels. Default: nothing.
  virtual void scroll(int /*dx*/, int /*dy*/) {}

  // The mouse moved to (x, y) (the game's cursor is already there): the scene highlights what
  // is under it. Default: nothing.
  virtual void hover(int /*x*/, int /*y*/) {}

  // The items of the menu shown now, where the d-pad steps (the mouse's hover then
  // highlights them). Default: none, and the d-pad moves the cursor by pixels.
  virtual std::vector<PadRect> menuItems() const { return {}; }

  // Where the overlays may open while this scene is current. Default: nowhere they have a
  // place of their own.
  virtual ComfortPlace comfortPlace() const { return ComfortPlace::Elsewhere; }
  // What the overlays draw with this scene's picture: the save slot under the mouse, the last
  // attack's damage, the unit in the status panel (the shell drops the last two while the
  // read-out is off). Default: nothing.
  virtual OverlayScene overlayScene() const { return {}; }

  // Adds what this scene keeps to the game's JSON state (every scene writes, current or not).
  virtual void writeState(nlohmann::json& /*state*/) const {}
};

// One scene for each state, by state number; an empty place swallows that state's events.
using SceneTable = std::array<std::unique_ptr<Scene>, kGameStateCount>;

}  // namespace orvane
