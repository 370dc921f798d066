#pragma once

namespace orvane {

// Keys the game reacts to; everything else arrives as Other.
enum class Key { Return, Escape, Control, Left, Right, Up, Down, PageUp, PageDown, F1, Other };

// One input from the player (or a replay), already in frame pixels.
struct InputEvent {
  enum class Type { MouseMove, LeftDown, RightDown, KeyDown, KeyUp, Wheel, Close, Expose };
  Type type = Type::Expose;
  int x = 0;
  int y = 0;
  Key key = Key::Other;
  int wheel = 0;  // > 0 up, < 0 down
};

}  // namespace orvane
