#pragma once
#include "platform/pad_input.h"

namespace orvane {

// Keys the game reacts to; everything else arrives as Other.
// V toggles self-voicing.
enum class Key { Return, Escape, Control, Left, Right, Up, Down, PageUp, PageDown, F1, V, Other };

// One input from the player (or a replay), already in frame pixels.
struct InputEvent {
  // Pad: a game controller's button or axis (`pad`), turned into the others by the shell.
  enum class Type { MouseMove, LeftDown, RightDown, KeyDown, KeyUp, Wheel, Close, Expose, Pad };
  Type type = Type::Expose;
  int x = 0;
  int y = 0;
  Key key = Key::Other;
  int wheel = 0;  // > 0 up, < 0 down
  PadEvent pad;
};

}  // namespace orvane
