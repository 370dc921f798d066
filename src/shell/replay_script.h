#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace orvane {

// One line of a replay file (see docs/replay.md).
struct ReplayCommand {
  enum class Kind {
    Move,
    Click,
    RightClick,
    Key,
    KeyDown,
    KeyUp,
    Wheel,
    Wait,
    Shot,
    Screen,
    State,
    Close,
    Pad,
    PadAxis,
    Drop,
    Focus
  };
  Kind kind = Kind::Close;
  int x = 0;
  int y = 0;
  Key key = Key::Other;
  // wheel direction (> 0 up, < 0 down), milliseconds to wait, an axis value, focus gained (1)
  // or lost (0)
  int amount = 0;
  PadButton padButton = PadButton::A;
  PadAxis padAxis = PadAxis::LeftX;
  std::string file;  // shot, screen and state output path; the path a drop names
  int line = 0;      // 1-based line in the replay file
};

// A wait longer than this is refused: a replay must not hold the program for hours.
inline constexpr int kMaxReplayWaitMs = 600000;
struct ReplayParseResult {
  std::vector<ReplayCommand> commands;
  std::optional<std::string> error;  // "FILE:LINE: reason" for the first bad line
};

// Parses a replay: one command a line, '#' starts a comment, blank lines are skipped.
// Stops at the first line it cannot parse.
ReplayParseResult parseReplay(std::string_view text, std::string_view fileName);

// Reads and parses a replay file; a missing or unreadable file is an error too.
ReplayParseResult loadReplay(const std::string& path);

}  // namespace orvane
