#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "comfort/backlog.h"
#include "comfort/backlog_view.h"
#include "comfort/battle_readout.h"
#include "comfort/help_overlay.h"
#include "comfort/overlay_scene.h"
#include "comfort/overlay_canvas.h"
#include "comfort/slot_summary.h"
#include "gamepad/pad_controls.h"
#include "graphics/colour.h"
#include "platform/input.h"

struct SDL_Surface;

namespace orvane {

class GameFiles;
class Unit;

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
    // A right click on row i: a volume down a step (without it, a right click closes).
    std::function<void(int row)> changeBack;
  };

  struct Result {
    bool taken = false;    // the game must not see the input
    bool repaint = false;  // what the overlays show changed: present again
    bool quit = false;     // the player confirmed quitting
  };

  // The layer shows the run's backlog, which the scenes fill.
  explicit ComfortLayer(const Backlog& backlog) : backlog_(backlog) {}
  ComfortLayer(const Backlog& backlog, FontLocation face)
      : backlog_(backlog), canvas_(std::move(face)) {}

  void setSettings(Settings settings) { settings_ = std::move(settings); }
  const Settings& settings() const { return settings_; }
  // The overlays' words in the face the player chose for the game's text.
  void useFont(FontLocation face) { canvas_.useFont(std::move(face)); }

  // The input, seen before the game. Also the keys PageUp, PageDown and F1.
  Result handle(const InputEvent& event, ComfortPlace place);

  bool backlogOpen() const { return backlogView_.isOpen(); }
  bool helpOpen() const { return helpOpen_; }
  bool askingToQuit() const { return askingToQuit_; }
  bool anyOpen() const { return backlogOpen() || helpOpen_ || askingToQuit_; }
  // The settings rows the help overlay lists now.
  std::vector<SettingRow> settingRows() const {
    return settings_.rows ? settings_.rows() : std::vector<SettingRow>{};
  }
  // Closes every overlay (the game left the place where they were opened).
  void closeAll();

  // The window's picture: the frame with the overlays over it, or null when there is nothing
  // to draw over the frame (the frame is shown as it is). `frame` may be frameCopy().
  // `changed`, when given, is what the frame changed since the last call.
  SDL_Surface* compose(const SDL_Surface& frame, const OverlayScene& scene, const GameFiles* files,
                       const FrameDamage* changed = nullptr);
  // The frame the last picture was composed from, as it was then (null before the first).
  SDL_Surface* frameCopy() { return canvas_.base(); }
  // Where the last picture differs from its frame.
  const FrameDamage& drawnOver() const { return canvas_.drawn(); }
  // Where the frame of the last picture differed from the frame of the one before.
  const FrameDamage& frameChanged() const { return canvas_.frameChanged(); }
  // Where what is drawn over the frame differs from the last compose.
  const FrameDamage& drawingChanged() const { return canvas_.drawingChanged(); }
  // Where the last picture drew the pad's cursor (nullopt: it drew none).
  std::optional<PadPoint> padCursorDrawn() const { return padCursorDrawn_; }

 private:
  Result handleBacklog(const InputEvent& event);
  Result handleHelp(const InputEvent& event);
  Result handleQuestion(const InputEvent& event);

  const Backlog& backlog_;
  BacklogView backlogView_;
  bool helpOpen_ = false;
  bool askingToQuit_ = false;
  int pointerX_ = 0;
  int pointerY_ = 0;
  Settings settings_;
  OverlayCanvas canvas_;
  BattleHudDrawing hudDrawing_;
  // The hovered slot's note, read when the hover moves to it.
  int summarySlot_ = 0;
  SlotSummary summary_;
  std::optional<PadPoint> padCursorDrawn_;
};

}  // namespace orvane
