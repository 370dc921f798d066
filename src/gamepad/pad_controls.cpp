/*
 * Turns pad events and passing time into the game's mouse and key events. handle takes what a pad
 * did and updates the held buttons, the stick leans and the active pad; advance, called with the
 * clock, then moves the cursor and repeats arrows and d-pad steps from that state. Both return
 * events in the order they must be played. The cursor position is shared with the mouse through
 * noteInput, so either device carries on from where the other left it.
 */
#include "gamepad/pad_controls.h"

#include <algorithm>
#include <cstdlib>

namespace orvane {

namespace {

using Type = InputEvent::Type;

// A trigger or the right stick is pressed past the first value and let go below the second:
// a value jittering around one edge cannot press twice.
constexpr int kTriggerPress = 16384;
// With these edges a trigger value of 16384 presses, 10000 keeps it held and 8000 lets go.
constexpr int kTriggerRelease = 8192;
constexpr int kScrollPress = 16384;
constexpr int kScrollRelease = kStickDeadZone;
// A pause longer than this (the window was busy) moves the cursor no further.
constexpr int kMaxStepMs = 50;

InputEvent keyEvent(Type type, Key key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

std::optional<Key> keyOf(PadButton button) {
  switch (button) {
    case PadButton::Start:
      return Key::F1;
    case PadButton::Back:
      return Key::Escape;
    case PadButton::LeftShoulder:
      return Key::PageUp;
    default:
      return std::nullopt;
  }
}

bool isDpad(PadButton b) {
  return b == PadButton::DpadUp || b == PadButton::DpadDown || b == PadButton::DpadLeft ||
         b == PadButton::DpadRight;
}

// -1, 0 or 1, with the edges apart so that jitter cannot flip it back and forth.
int leanDirection(int value, int current, int pressAt, int releaseBelow) {
  // The press edges are tested first, so a stick thrown straight across flips from 1 to -1 without
  // passing through 0. Between the two edges the current direction stands.
  if (value >= pressAt) return 1;
  if (value <= -pressAt) return -1;
  if (std::abs(value) < releaseBelow) return 0;
  return current;
}

// How far a centre lies from `from` along the step and across it; the cross distance counts
// double, so that the item straight ahead wins over a nearer one off to the side.
long stepDistance(PadPoint from, PadPoint to, int dx) {
  // For a step right from (0, 0), a centre at (100, 0) scores 100 and one at (60, 30) scores 60 +
  // 2 * 30 = 120, so the first wins. A diagonal step counts x as the way along.
  const long along = dx != 0 ? std::labs(to.x - from.x) : std::labs(to.y - from.y);
  const long across = dx != 0 ? std::labs(to.y - from.y) : std::labs(to.x - from.x);
  return along + 2 * across;
}

// An axis with no step is left unchecked. The comparison is strict, so in a column of items with
// equal centre x a step right from a centre finds nothing.
bool liesThatWay(PadPoint from, PadPoint to, int dx, int dy) {
  return (dx == 0 || (to.x - from.x) * dx > 0) && (dy == 0 || (to.y - from.y) * dy > 0);
}

}  // namespace

std::optional<PadRect> padMenuStep(const std::vector<PadRect>& items, PadPoint from, int dx,
                                   int dy) {
  // Opposite d-pad buttons held together cancel out to (0, 0), which steps nowhere.
  if (dx == 0 && dy == 0) return std::nullopt;
  const auto inside = std::find_if(items.begin(), items.end(),
                                   [&](const PadRect& r) { return r.contains(from.x, from.y); });
  std::optional<PadRect> best;
  long bestDistance = 0;
  auto consider = [&](const PadRect& r, bool anyWay) {
    const PadPoint centre = r.centre();
    if (!anyWay && !liesThatWay(from, centre, dx, dy)) return;
    const long d = stepDistance(from, centre, dx);
    // Strictly nearer, so of two equally distant items the earlier one in the list is kept.
    if (!best || d < bestDistance) {
      best = r;
      bestDistance = d;
    }
  };
  // The item under the cursor is left out: with the cursor near its left edge, its own centre lies
  // to the right and could win a step right.
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it != inside) consider(*it, false);
  }
  // The fallback is only for a cursor outside the menu. Inside an item at the end, taking any
  // nearest item would send the step backwards.
  if (!best && inside == items.end()) {
    for (const PadRect& r : items) consider(r, true);
  }
  return best;
}

std::vector<InputEvent> PadControls::setEnabled(bool on) {
  std::vector<InputEvent> out;
  if (!on) {
    // The releases must go out now: once pads are off, handle ignores Up events, and a key
    // reported down would stay down.
    releaseAll(out);
    shown_ = false;
    active_ = -1;
  }
  enabled_ = on;
  return out;
}

void PadControls::setCursorSpeed(int pixelsPerSecond) {
  cursor_.setSpeed(std::clamp(pixelsPerSecond, kMinPadCursorSpeed, kMaxPadCursorSpeed));
}

std::optional<PadPoint> PadControls::cursor() const {
  if (!shown_) return std::nullopt;
  return PadPoint{cursor_.x(), cursor_.y()};
}

bool PadControls::dpadHeld() const {
  for (PadButton b : {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight}) {
    if (held_[static_cast<std::size_t>(b)]) return true;
  }
  return false;
}

bool PadControls::busy() const {
  return cursor_.moving() || dpadHeld() || scrollX_ != 0 || scrollY_ != 0;
}

PadFamily PadControls::family() const {
  const auto it = families_.find(active_);
  return it == families_.end() ? PadFamily::Generic : it->second;
}

// A resting pad has no button down, no trigger held and no stick or d-pad motion; only then may
// another pad's press take over.
bool PadControls::holdsNothing() const {
  return held_.none() && !ctrlHeld_ && !busy();
}

bool PadControls::noteInput(const InputEvent& event) {
  if (event.type != Type::MouseMove) return false;
  // The position follows the mouse even while no pad is in use, so the pad's next move starts
  // there.
  cursor_.placeAt(event.x, event.y);
  const bool wasShown = shown_;
  shown_ = false;
  return wasShown;
}

std::vector<InputEvent> PadControls::handle(const PadEvent& event) {
  std::vector<InputEvent> out;
  const bool wasBusy = busy();
  switch (event.what) {
    // Pads are added and removed even while pad input is off, so the family is known once a pad
    // becomes active.
    case PadEvent::What::Added:
      families_[event.pad] = event.family;
      break;
    case PadEvent::What::Removed:
      families_.erase(event.pad);
      if (event.pad == active_) {
        releaseAll(out);
        active_ = -1;
      }
      break;
    case PadEvent::What::LetGo:
      // The pad stays active. A button still physically down sends nothing more, as its later Up
      // finds it no longer held.
      releaseAll(out);
      break;
    case PadEvent::What::Down:
      if (!enabled_) break;
      // Only a button press can choose the active pad; sticks and triggers of other pads are
      // ignored.
      if (event.pad != active_ && (active_ < 0 || holdsNothing())) {
        active_ = event.pad;
      }
      if (event.pad == active_) press(event.button, out);
      break;
    case PadEvent::What::Up:
      if (enabled_ && event.pad == active_) release(event.button, out);
      break;
    case PadEvent::What::Axis:
      if (enabled_ && event.pad == active_) axis(event.axis, event.value, out);
      break;
  }
  // Time counts from now, not from when the pad last rested.
  if (!wasBusy && busy()) lastMs_.reset();
  return out;
}

void PadControls::press(PadButton button, std::vector<InputEvent>& out) {
  const auto index = static_cast<std::size_t>(button);
  if (held_[index]) return;  // a second press without a release is the same press
  held_[index] = true;
  shown_ = true;
  if (button == PadButton::A || button == PadButton::B) {
    // As a replay's click: the move first, so that what opened under a resting cursor (a menu)
    // knows it is hovered before the press.
    moved(out);
    InputEvent e;
    e.type = button == PadButton::A ? Type::LeftDown : Type::RightDown;
    e.x = cursor_.x();
    e.y = cursor_.y();
    out.push_back(e);
  } else if (auto key = keyOf(button)) {
    out.push_back(keyEvent(Type::KeyDown, *key));
  } else if (isDpad(button)) {
    // The first step comes with the press and the longer delay before the repeats begin, so a
    // short tap moves once. A second direction pressed meanwhile restarts the delay.
    stepCursor(out);
    stepDueMs_ = kPadStepDelayMs;
  }
}

void PadControls::release(PadButton button, std::vector<InputEvent>& out) {
  const auto index = static_cast<std::size_t>(button);
  if (!held_[index]) return;
  held_[index] = false;
  // A, B and the d-pad have no key, so their release sends nothing.
  if (auto key = keyOf(button)) out.push_back(keyEvent(Type::KeyUp, *key));
}

void PadControls::axis(PadAxis which, int value, std::vector<InputEvent>& out) {
  switch (which) {
    case PadAxis::LeftX:
      cursor_.setStickX(value);
      break;
    case PadAxis::LeftY:
      cursor_.setStickY(value);
      break;
    case PadAxis::RightX:
    case PadAxis::RightY: {
      int& direction = which == PadAxis::RightX ? scrollX_ : scrollY_;
      const int was = direction;
      const bool wasScrolling = scrollX_ != 0 || scrollY_ != 0;
      direction = leanDirection(value, direction, kScrollPress, kScrollRelease);
      if (direction != 0 && direction != was) {
        shown_ = true;
        // The new arrow at once; the repeats keep one pace for both axes.
        const Key key = which == PadAxis::RightX ? (direction < 0 ? Key::Left : Key::Right)
                                                 : (direction < 0 ? Key::Up : Key::Down);
        out.push_back(keyEvent(Type::KeyDown, key));
        out.push_back(keyEvent(Type::KeyUp, key));
        if (!wasScrolling) scrollDueMs_ = kPadScrollRepeatMs;
      }
      break;
    }
    case PadAxis::TriggerRight: {
      // The lower edge counts only while Control is already held, and an event goes out only when
      // the state changes, so downs and ups alternate.
      const bool held = value >= kTriggerPress || (ctrlHeld_ && value >= kTriggerRelease);
      if (held != ctrlHeld_) {
        ctrlHeld_ = held;
        out.push_back(keyEvent(held ? Type::KeyDown : Type::KeyUp, Key::Control));
      }
      break;
    }
    case PadAxis::TriggerLeft:
      break;
  }
}

void PadControls::releaseAll(std::vector<InputEvent>& out) {
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (held_[i]) release(static_cast<PadButton>(i), out);
  }
  if (ctrlHeld_) {
    ctrlHeld_ = false;
    out.push_back(keyEvent(Type::KeyUp, Key::Control));
  }
  // The sticks count as centred until their next axis event, even if they are still leaning.
  cursor_.setStickX(0);
  cursor_.setStickY(0);
  scrollX_ = 0;
  scrollY_ = 0;
}

bool PadControls::stepCursor(std::vector<InputEvent>& out) {
  auto held = [this](PadButton b) { return held_[static_cast<std::size_t>(b)] ? 1 : 0; };
  const int dx = held(PadButton::DpadRight) - held(PadButton::DpadLeft);
  const int dy = held(PadButton::DpadDown) - held(PadButton::DpadUp);
  const std::vector<PadRect> items = menuItems_ ? menuItems_() : std::vector<PadRect>{};
  if (!items.empty()) {
    // In a menu: onto the next item's centre, where hover highlights it as the mouse would.
    if (auto next = padMenuStep(items, {cursor_.x(), cursor_.y()}, dx, dy)) {
      const PadPoint centre = next->centre();
      // No mouse move is sent when the cursor is already on that pixel.
      if (cursor_.step(centre.x - cursor_.x(), centre.y - cursor_.y())) moved(out);
    }
    // True even when no item lay that way, so a held d-pad keeps the slower menu pace at the
    // menu's end.
    return true;
  }
  if (cursor_.step(dx * kPadStepPixels, dy * kPadStepPixels)) moved(out);
  return false;
}

void PadControls::scrollStep(std::vector<InputEvent>& out) const {
  auto arrow = [&out](Key key) {
    out.push_back(keyEvent(Type::KeyDown, key));
    out.push_back(keyEvent(Type::KeyUp, key));
  };
  if (scrollX_ != 0) arrow(scrollX_ < 0 ? Key::Left : Key::Right);
  if (scrollY_ != 0) arrow(scrollY_ < 0 ? Key::Up : Key::Down);
}

void PadControls::moved(std::vector<InputEvent>& out) const {
  InputEvent e;
  e.type = Type::MouseMove;
  e.x = cursor_.x();
  e.y = cursor_.y();
  out.push_back(e);
}

std::vector<InputEvent> PadControls::advance(std::uint32_t nowMs) {
  std::vector<InputEvent> out;
  // The first call after a rest counts as 1 ms, and a gap of 200 ms counts as 50. Unsigned
  // subtraction keeps the difference right when the millisecond counter wraps.
  const int elapsed = lastMs_ ? static_cast<int>(std::min<std::uint32_t>(nowMs - *lastMs_, kMaxStepMs)) : 1;
  lastMs_ = nowMs;
  if (elapsed <= 0 || !enabled_) return out;

  if (cursor_.moving()) {
    shown_ = true;
    if (cursor_.advance(elapsed)) moved(out);
  }
  if (scrollX_ != 0 || scrollY_ != 0) {
    scrollDueMs_ -= elapsed;
    if (scrollDueMs_ <= 0) {
      scrollStep(out);
      // The wait restarts in full instead of carrying the overshoot over, so a late call sends one
      // round of arrows and not a burst.
      scrollDueMs_ = kPadScrollRepeatMs;
    }
  }
  if (dpadHeld()) {
    stepDueMs_ -= elapsed;
    if (stepDueMs_ <= 0) {
      // Asked anew at each step, so the pace changes as soon as a menu opens or closes under a
      // held d-pad.
      stepDueMs_ = stepCursor(out) ? kPadMenuRepeatMs : kPadStepRepeatMs;
    }
  }
  return out;
}

}  // namespace orvane
