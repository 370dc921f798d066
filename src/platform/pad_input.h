#pragma once

namespace orvane {

// A game controller's buttons and axes, in the order SDL's game-controller interface
// numbers them (the backend converts by name, never by number).
enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, Misc1, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad,
};
inline constexpr int kPadButtonCount = 21;

enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
inline constexpr int kPadAxisCount = 6;

// Whose labels the pad's face buttons carry.
enum class PadFamily { Generic, Xbox, PlayStation, Nintendo };

// One thing a pad did. Sticks run from -32768 to 32767, triggers from 0 to 32767.
struct PadEvent {
  enum class What { Added, Removed, Down, Up, Axis, LetGo };
  What what = What::LetGo;  // LetGo: every held button and axis counts as released (focus lost)
  int pad = 0;              // which pad (SDL's instance id; replays use 0)
  PadButton button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  int value = 0;
  PadFamily family = PadFamily::Generic;  // with Added
};

}  // namespace orvane
