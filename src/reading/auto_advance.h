#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane {

// The characters of a GBK text as the player reads them: a two-byte character counts one,
// as does every other byte.
int gbkCharacterCount(std::string_view text);

// When a text line advances by itself: max(minMs, msPerChar x characters) after it was shown,
// on the game's clock, with the time an overlay stood open left out. Only text lines start
// it; a choice, or a scene without one, leaves nothing waiting.
class AutoAdvance {
 public:
  static constexpr int kDefaultMinMs = 1500;
  static constexpr int kDefaultMsPerChar = 120;

  static int delayMs(int characters, int minMs, int msPerChar);

  bool on() const { return on_; }
  // Switched on, a line already shown waits its whole time from now.
  void setOn(bool on, std::uint32_t nowMs);
  void setTiming(int minMs, int msPerChar);
  int minMs() const { return minMs_; }
  int msPerChar() const { return msPerChar_; }

  // A text line of `characters` was shown at `nowMs`.
  void lineShown(std::uint32_t nowMs, int characters);
  // Nothing for it to advance (a choice is offered, the line was left).
  void noLine() { shownMs_.reset(); }
  // An overlay opened or closed: the time between is left out.
  void pause(std::uint32_t nowMs);
  void resume(std::uint32_t nowMs);

  // Milliseconds until the line advances (0: now); nullopt when off, paused or nothing waits.
  std::optional<std::uint32_t> msUntilAdvance(std::uint32_t nowMs) const;
  // True, and nothing waits any more, when the line is due.
  bool takeDue(std::uint32_t nowMs);

 private:
  bool on_ = false;
  int minMs_ = kDefaultMinMs;
  int msPerChar_ = kDefaultMsPerChar;
  int characters_ = 0;
  std::optional<std::uint32_t> shownMs_;   // when the waiting line was shown, pauses added
  std::optional<std::uint32_t> pausedMs_;  // when the overlay opened
};

}  // namespace orvane
