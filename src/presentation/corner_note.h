#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

// A short note shown in a corner of the window over the game (a volume, "muted", where a
// screenshot went) for about a second. It lives beside the game: drawn when the window is
// presented, never into the game's surfaces, timed by the window's clock.
class CornerNote {
 public:
  static constexpr std::uint32_t kShowMs = 1200;

  void show(std::string textUtf8, std::uint32_t nowMs);
  // The text to draw at `nowMs`, or nullopt once it has expired.
  std::optional<std::string> text(std::uint32_t nowMs) const;
  // Milliseconds until the note goes away (the window must be drawn again then); nullopt
  // when no note is showing.
  std::optional<std::uint32_t> msUntilExpiry(std::uint32_t nowMs) const;

 private:
  std::string text_;
  std::uint32_t shownAt_ = 0;
  bool showing_ = false;
};

}  // namespace orvane
