/*
 * Turns a replay's text into commands, or into one error message naming the file and line.
 * loadReplay reads the file under a size cap and passes its bytes to parseReplay, which cuts them
 * into lines, drops comments and blanks, and has parseLine fill in one command per line. Parsing
 * stops at the first bad line, and the commands before it stay in the result, so a caller must
 * look at the error first. Argument counts, names and ranges are checked here; ReplayRunner does
 * not check them again.
 */
#include "shell/replay_script.h"

#include <charconv>
#include <string>

#include "platform/whole_file.h"

#include "gamepad/pad_names.h"

namespace orvane {

namespace {

// The message in loadReplay states this size in words, so the two must change together.
constexpr std::size_t kMaxReplayBytes = 16 * 1024 * 1024;

// No '\n', since parseReplay has already split the lines there; '\r' is included so that files
// with CRLF endings parse alike.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Only narrows the view: the result points into the caller's text and is valid as long as that is.
// A view of nothing but spaces comes back empty.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows it, trimmed.
std::string_view nextWord(std::string_view& rest) {
  // Expects `rest` without leading space. "move 10 20" gives "move" and leaves "10 20"; an empty
  // `rest` gives an empty word, which parseInt and keyNamed turn down, so a missing argument needs
  // no test of its own.
  std::size_t end = 0;
  while (end < rest.size() && !isSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest = trim(rest.substr(end));
  return word;
}

std::optional<int> parseInt(std::string_view word) {
  int value = 0;
  // from_chars accepts a minus sign but no plus, so "+5" is read as "5"; a lone "+" becomes empty
  // and is refused below.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12x" and "1.5" stop early, and a number too large for int
  // sets ec.
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Exact, lower-case names. A key added here also belongs in the list that parseLine's 'key' error
// gives.
std::optional<Key> keyNamed(std::string_view name) {
  if (name == "return") return Key::Return;
  if (name == "escape") return Key::Escape;
  if (name == "left") return Key::Left;
  if (name == "right") return Key::Right;
  if (name == "up") return Key::Up;
  if (name == "down") return Key::Down;
  if (name == "pageup") return Key::PageUp;
  if (name == "pagedown") return Key::PageDown;
  if (name == "f1") return Key::F1;
  if (name == "tab") return Key::Tab;
  if (name == "a") return Key::A;
  if (name == "v") return Key::V;
  return std::nullopt;
}

// Parses one non-empty line; the reason on failure.
std::optional<std::string> parseLine(std::string_view rest, ReplayCommand& command) {
  using Kind = ReplayCommand::Kind;
  const std::string_view word = nextWord(rest);

  if (word == "move" || word == "click" || word == "rclick") {
    // Each nextWord eats a word from `rest`, so X and Y are read in separate statements to fix
    // their order.
    auto x = parseInt(nextWord(rest));
    auto y = parseInt(nextWord(rest));
    // Whatever is left in `rest` is an extra argument: "move 10 20 30" leaves "30" and is refused.
    // The other commands with a fixed number of arguments test it the same way.
    if (!x || !y || !rest.empty()) return "'" + std::string(word) + "' needs two whole numbers X Y";
    command.kind = word == "move" ? Kind::Move : word == "click" ? Kind::Click : Kind::RightClick;
    command.x = *x;
    command.y = *y;
    return std::nullopt;
  }
  if (word == "key") {
    auto key = keyNamed(nextWord(rest));
    if (!key || !rest.empty()) {
      return "'key' needs one of return, escape, left, right, up, down, pageup, pagedown, f1, tab, "
             "a, v";
    }
    command.kind = Kind::Key;
    command.key = *key;
    return std::nullopt;
  }
  if (word == "keydown" || word == "keyup") {
    if (nextWord(rest) != "ctrl" || !rest.empty()) return "'" + std::string(word) + "' takes only ctrl";
    command.kind = word == "keydown" ? Kind::KeyDown : Kind::KeyUp;
    command.key = Key::Control;
    return std::nullopt;
  }
  if (word == "wheel") {
    auto direction = parseInt(nextWord(rest));
    if (!direction || !rest.empty()) return "'wheel' needs a whole number";
    command.kind = Kind::Wheel;
    command.amount = *direction;
    return std::nullopt;
  }
  if (word == "wait") {
    auto ms = parseInt(nextWord(rest));
    // `!ms` comes first, so an empty value is never read. 0 is allowed: it passes no time but
    // still ends the runner's current batch.
    if (!ms || *ms < 0 || *ms > kMaxReplayWaitMs || !rest.empty()) {
      return "'wait' needs milliseconds from 0 to " + std::to_string(kMaxReplayWaitMs);
    }
    command.kind = Kind::Wait;
    command.amount = *ms;
    return std::nullopt;
  }
  if (word == "shot" || word == "screen" || word == "state") {
    if (rest.empty()) return "'" + std::string(word) + "' needs a file name";
    command.kind = word == "shot" ? Kind::Shot : word == "screen" ? Kind::Screen : Kind::State;
    // The whole rest of the line, so a file name may contain spaces.
    command.file = std::string(rest);
    return std::nullopt;
  }
  if (word == "pad") {
    auto button = padButtonNamed(nextWord(rest));
    if (!button || !rest.empty()) return "'pad' needs one of SDL's button names (a, b, start, back, dpdown, leftshoulder, ...)";
    command.kind = Kind::Pad;
    command.padButton = *button;
    return std::nullopt;
  }
  if (word == "padaxis") {
    auto axis = padAxisNamed(nextWord(rest));
    auto value = parseInt(nextWord(rest));
    if (!axis || !value || !rest.empty()) {
      return "'padaxis' needs one of SDL's axis names (leftx, lefty, rightx, righty, lefttrigger, righttrigger) and a value";
    }
    const bool trigger = *axis == PadAxis::TriggerLeft || *axis == PadAxis::TriggerRight;
    // A trigger moves one way from rest, a stick both ways over the signed 16-bit range: -5 is
    // refused for lefttrigger and accepted for leftx.
    const int least = trigger ? 0 : -32768;
    if (*value < least || *value > 32767) {
      return "'padaxis' value out of range: " + std::to_string(least) + " to 32767";
    }
    command.kind = Kind::PadAxis;
    command.padAxis = *axis;
    command.amount = *value;
    return std::nullopt;
  }
  if (word == "drop") {
    // A folder or file dropped on the window: the rest of the line, spaces and all.
    if (rest.empty()) return "'drop' needs a path";
    command.kind = Kind::Drop;
    command.file = std::string(rest);
    return std::nullopt;
  }
  if (word == "focus") {
    const std::string_view change = nextWord(rest);
    if ((change != "lost" && change != "gained") || !rest.empty())
      return "'focus' needs lost or gained";
    command.kind = Kind::Focus;
    command.amount = change == "gained" ? 1 : 0;
    return std::nullopt;
  }
  if (word == "close") {
    if (!rest.empty()) return "'close' takes nothing";
    command.kind = Kind::Close;
    return std::nullopt;
  }
  return "unknown command '" + std::string(word) + "'";
}

}  // namespace

ReplayParseResult parseReplay(std::string_view text, std::string_view fileName) {
  ReplayParseResult result;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final newline `end` is npos: the line above took all the text, and emptying it
    // here ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    // A '#' starts a comment wherever it stands, so file names and dropped paths cannot contain
    // one.
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    // Skipped lines have already been counted, so the numbers in messages match the file.
    if (line.empty()) continue;

    ReplayCommand command;
    command.line = lineNumber;
    // A returned reason means failure; a third line "close now" in a.txt gives "a.txt:3: 'close'
    // takes nothing".
    if (auto reason = parseLine(line, command)) {
      result.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + *reason;
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

ReplayParseResult loadReplay(const std::string& path) {
  const FileRead read = readFileCapped(path, kMaxReplayBytes);
  if (read.failure == FileRead::Failure::CannotOpen) {
    return {{}, path + ": cannot open the replay file"};
  }
  if (!read.ok()) return {{}, path + ": cannot read the replay file"};
  // A cut-off file is refused whole, since its last line might be broken in the middle and still
  // parse as something else.
  if (!read.complete) return {{}, path + ": replay file larger than 16 MiB"};
  const std::string& text = read.bytes;
  // The commands hold their own copies of names and paths, so nothing points into `read` after it
  // is gone.
  return parseReplay(text, path);
}

}  // namespace orvane
