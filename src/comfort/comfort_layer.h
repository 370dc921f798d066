#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "comfort/backlog.h"
#include "comfort/backlog_view.h"
#include "comfort/help_overlay.h"
#include "comfort/overlay_canvas.h"
#include "comfort/slot_summary.h"
#include "graphics/colour.h"
#include "platform/input.h"

struct SDL_Surface;

namespace orvane {

class GameFiles;
class Unit;

// Where the game stands, as far as the overlays care: they open only where no clock of the
// game runs on behind them.
enum class ComfortPlace { Elsewhere, Title, Script, PlayerPhase };

// An attack resolved in the attack scene now shown: where the target's picture is and what
// the attack dealt.
struct AttackReport {
  Rect picture;
  std::int32_t damage = 0;
};

// What the game shows now, for the overlays drawn with it.
struct OverlayScene {
  int hoveredSlot = 0;                  // the load menu's slot under the mouse, 0 for none
  std::optional<AttackReport> attack;   // with battle_readout on
  const Unit* statusUnit = nullptr;     // the status panel's unit, with battle_readout on
};

// The comforts beside the game: the backlog, the help and settings overlay and the quit
// question. Input goes here first; while an overlay is open the game receives nothing.
// Everything is drawn over a copy of the frame when it is presented.
class ComfortLayer {
 public:
  struct Settings {
    // The settings as the overlay lists them, and what a click on row i does.
    std::function<std::vector<SettingRow>()> rows;
    std::function<void(int row)> change;
    std::function<bool()> confirmQuit;
  };

  struct Result {
    bool taken = false;    // the game must not see the input
    bool repaint = false;  // what the overlays show changed: present again
    bool quit = false;     // the player confirmed quitting
  };

  ComfortLayer() = default;
  explicit ComfortLayer(FontLocation face) : canvas_(std::move(face)) {}

  void setSettings(Settings settings) { settings_ = std::move(settings); }

  // The run's backlog: the scenes add what they show.
  Backlog& backlog() { return backlog_; }

  // The input, seen before the game. Also the keys PageUp, PageDown and F1.
  Result handle(const InputEvent& event, ComfortPlace place);

  // The attack scene: a new attack starts (nothing to read out yet), or one was resolved,
  // with the target's picture where it stands.
  void attackStarted() { attack_.reset(); }
  void attackResolved(Rect picture, std::int32_t damage) { attack_ = AttackReport{picture, damage}; }
  std::optional<AttackReport> attackReport() const { return attack_; }

  bool backlogOpen() const { return backlogView_.isOpen(); }
  bool helpOpen() const { return helpOpen_; }
  bool askingToQuit() const { return askingToQuit_; }
  bool anyOpen() const { return backlogOpen() || helpOpen_ || askingToQuit_; }
  // Closes every overlay (the game left the place where they were opened).
  void closeAll();

  // The window's picture: the frame with the overlays over it, or null when there is nothing
  // to draw over the frame (the frame is shown as it is).
  SDL_Surface* compose(const SDL_Surface& frame, const OverlayScene& scene,
                       const GameFiles* files);

 private:
  Result handleBacklog(const InputEvent& event);
  Result handleHelp(const InputEvent& event);
  Result handleQuestion(const InputEvent& event);

  Backlog backlog_;
  BacklogView backlogView_;
  bool helpOpen_ = false;
  bool askingToQuit_ = false;
  int pointerX_ = 0;
  int pointerY_ = 0;
  Settings settings_;
  std::optional<AttackReport> attack_;
  OverlayCanvas canvas_;
  // The hovered slot's note, read when the hover moves to it.
  int summarySlot_ = 0;
  SlotSummary summary_;
};

}  // namespace orvane
