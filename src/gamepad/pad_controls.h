#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "gamepad/pad_cursor.h"
#include "platform/input.h"

namespace orvane {

struct PadPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PadPoint&) const = default;
};

// One item of a menu shown now, in frame pixels: the d-pad steps between their centres.
struct PadRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool contains(int x, int y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
  PadPoint centre() const { return {left + width / 2, top + height / 2}; }
};

// The item the d-pad lands on from `from` in direction (dx, dy) (each -1, 0 or 1): from
// outside every item, the nearest item that way (the nearest of all when none lies that
// way); from inside one, the nearest other item whose centre lies that way, or none at the
// menu's end.
std::optional<PadRect> padMenuStep(const std::vector<PadRect>& items, PadPoint from, int dx,
                                   int dy);

// How long the right stick and the d-pad wait between the steps they repeat while held.
inline constexpr int kPadScrollRepeatMs = 40;
inline constexpr int kPadStepDelayMs = 300;
inline constexpr int kPadStepRepeatMs = 25;
inline constexpr int kPadStepPixels = 8;
// In a menu a held d-pad steps from item to item at a pace the eye can follow.
inline constexpr int kPadMenuRepeatMs = 150;

// A pad played as the mouse and the keys: what each button and axis of the active pad makes
// of the game's own input, and the cursor the pad moves.
//   left stick, d-pad  move the cursor (a mouse move at each new pixel); in a menu the
//                      d-pad steps from item to item, landing on each item's centre
//   A                  a left press at the cursor       B      a right press at the cursor
//                      (each after a mouse move there, as a replay's click)
//   right stick        the arrow keys, repeated         left shoulder  Page Up
//   right trigger held Ctrl held                        Start  F1      Back  Esc
// The first button pressed on any pad makes that pad the active one; another takes over when
// the active one holds nothing. Only the active pad counts: no press is made twice.
class PadControls {
 public:
  // Off: pads do nothing and the cursor goes away. The releases of whatever was held.
  std::vector<InputEvent> setEnabled(bool on);
  bool enabled() const { return enabled_; }
  // Pixels a second at full lean, kept within kMinPadCursorSpeed..kMaxPadCursorSpeed.
  void setCursorSpeed(int pixelsPerSecond);
  int cursorSpeed() const { return cursor_.speed(); }
  // Where the menu items shown now are, asked at each d-pad step (none: the d-pad moves the
  // cursor by pixels).
  void setMenuItems(std::function<std::vector<PadRect>()> items) { menuItems_ = std::move(items); }

  // What a pad did, as the game's input, in order.
  std::vector<InputEvent> handle(const PadEvent& event);
  // Input from the mouse or the keyboard: a mouse move takes over where it is, and the drawn
  // cursor goes away. True when it was showing.
  bool noteInput(const InputEvent& event);
  // Time passed (the game's millisecond clock): the stick's motion, the repeats.
  std::vector<InputEvent> advance(std::uint32_t nowMs);

  // Where the drawn cursor stands while a pad is in use; nullopt when the mouse has it.
  std::optional<PadPoint> cursor() const;
  // Whether something moves with time: advance must then run every millisecond.
  bool busy() const;
  // The active pad's family (Generic when none is active or a replay plays).
  PadFamily family() const;

 private:
  void press(PadButton button, std::vector<InputEvent>& out);
  void release(PadButton button, std::vector<InputEvent>& out);
  void axis(PadAxis axis, int value, std::vector<InputEvent>& out);
  void releaseAll(std::vector<InputEvent>& out);
  // True when it stepped in a menu.
  bool stepCursor(std::vector<InputEvent>& out);
  void scrollStep(std::vector<InputEvent>& out) const;
  void moved(std::vector<InputEvent>& out) const;
  bool holdsNothing() const;
  bool dpadHeld() const;

  bool enabled_ = true;
  PadCursor cursor_;
  bool shown_ = false;
  int active_ = -1;
  std::map<int, PadFamily> families_;
  std::bitset<kPadButtonCount> held_;
  bool ctrlHeld_ = false;  // by the right trigger
  int scrollX_ = 0;        // the right stick's arrow, -1, 0 or 1 on each axis
  int scrollY_ = 0;
  int scrollDueMs_ = 0;    // until the next repeated arrow
  int stepDueMs_ = 0;      // until the d-pad's next step
  std::optional<std::uint32_t> lastMs_;
  std::function<std::vector<PadRect>()> menuItems_;
};

}  // namespace orvane
