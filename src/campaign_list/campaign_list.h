#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "campaigns/campaign_choices.h"
#include "comfort/overlay_canvas.h"
#include "gamepad/pad_controls.h"
#include "shell/replay_target.h"
#include "shell/window_host.h"

namespace orvane {

// The list of campaigns the window opens on when there is more than one to play: one row
// each (title, author, where it is), chosen with the mouse, the arrows and Enter, or a pad (the
// d-pad steps from row to row). Esc leaves it. A campaign dropped on the window is added and
// started once the player confirms. It sits beside the game, before any of the game's states:
// drawn into a frame of its own and shown through the same host.
class CampaignList final : public ReplayTarget {
 public:
  enum class Outcome { Open, Start, Close };

  // Rows shown at once; more scroll.
  static constexpr int kVisibleRows = 6;

  CampaignList(WindowHost& host, std::vector<CampaignChoice> choices);
  ~CampaignList() override;

  // Opens (again) on the entry at `selected`.
  void open(std::size_t selected);
  Outcome outcome() const { return outcome_; }
  // Left by closing the window: the program ends, whatever the list was opened from.
  bool closedWindow() const { return closedWindow_; }
  // Left without a choice (the replay ran out).
  void leave() { outcome_ = Outcome::Close; }
  // The entry started (with Outcome::Start).
  const CampaignChoice& chosen() const { return choices_[selected_]; }
  const std::vector<CampaignChoice>& choices() const { return choices_; }
  std::size_t selected() const { return selected_; }
  bool asking() const { return asking_; }

  // A dropped campaign: added unless listed already, selected, and the question asked.
  void offer(CampaignChoice choice);
  // Files and folders dropped while the list shows go here (the program checks and keeps them).
  std::function<void(const std::string& path)> dropListener;

  // ReplayTarget: the player's input, pictures and the list's state.
  void handleInput(const InputEvent& event) override;
  // Started or left, the list hands the next lines over: to the game it starts or goes back to
  // (the program ends when there is none).
  bool runEnded() const override { return false; }
  bool handingOver() const override { return outcome_ != Outcome::Open; }
  SDL_Surface* gameFrame() override { return canvas_.surface(); }
  SDL_Surface* windowPicture() override { return canvas_.surface(); }
  nlohmann::json replayState() const override;

  // A millisecond of the pad's repeats and stick; whether something moves with time.
  void step(std::uint32_t nowMs);
  bool busy() const { return pad_.busy(); }
  PadControls& pad() { return pad_; }

  // What the d-pad steps between: the rows shown, or the question's two buttons.
  std::vector<PadRect> itemRects() const;
  // Draws the list and hands it to the host.
  void present();

 private:
  void press(const InputEvent& event);
  void key(Key key);
  void click(int x, int y);
  void hover(int x, int y);
  void select(std::size_t index);
  void start();
  // The row under (x, y), as an index into the entries.
  std::optional<std::size_t> rowAt(int x, int y) const;
  // 0: the start button, 1: cancel.
  std::optional<int> buttonAt(int x, int y) const;
  void draw();

  WindowHost& host_;
  std::vector<CampaignChoice> choices_;
  std::size_t selected_ = 0;
  std::size_t first_ = 0;  // the first row shown
  bool asking_ = false;
  std::optional<int> hotButton_;
  Outcome outcome_ = Outcome::Open;
  bool closedWindow_ = false;
  PadControls pad_;
  OverlayCanvas canvas_;
  SDL_Surface* background_ = nullptr;
};

// Where the list's rows and buttons are (frame pixels).
namespace campaign_list_layout {
inline constexpr Rect kPanel{100, 50, 700, 550};
inline constexpr int kRowsTop = 110;
inline constexpr int kRowHeight = 56;
inline constexpr int kRowLeft = 120;
inline constexpr int kRowRight = 680;
inline constexpr Rect kStartButton{400, 500, 520, 532};
inline constexpr Rect kCancelButton{540, 500, 660, 532};
}  // namespace campaign_list_layout

}  // namespace orvane
