#pragma once
#include <string>

#include "platform/pad_input.h"

namespace orvane {

// Keys the game reacts to; everything else arrives as Other.
// Tab and A: the reading comforts (skip what was read, auto-advance); V toggles self-voicing.
enum class Key {
  Return,
  Escape,
  Control,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  F1,
  Tab,
  A,
  V,
  Other
};

// One input from the player (or a replay), already in frame pixels.
struct InputEvent {
  // Pad: a game controller's button or axis (`pad`), turned into the others by the shell.
  // Drop: a file or folder dropped on the window (`path`).
  // Focus: the window gained (`focused`) or lost the keyboard's focus.
  enum class Type {
    MouseMove,
    LeftDown,
    RightDown,
    KeyDown,
    KeyUp,
    Wheel,
    Close,
    Expose,
    Pad,
    Drop,
    Focus
  };
  Type type = Type::Expose;
  int x = 0;
  int y = 0;
  Key key = Key::Other;
  int wheel = 0;  // > 0 up, < 0 down
  PadEvent pad;
  std::string path;  // with Drop
  bool focused = true;
};

}  // namespace orvane
