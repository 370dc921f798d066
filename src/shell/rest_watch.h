#pragma once
#include <cstdint>

namespace orvane {

// Tells the windowed loop when the game has rested long enough for the pages of its mapped
// files to be given back (releaseFilePages): after kQuietMs with no input and only long waits,
// at a wait the game will end by itself (a blink's next turn), since only a game that wakes
// while resting pays for the pages it holds. Once, and again only after the game was busy.
class RestWatch {
 public:
  static constexpr std::uint32_t kQuietMs = 3000;
  // Shorter waits are the game at work (an animation's ticks, a roll of text).
  static constexpr int kLongWaitMs = 100;

  // The loop is about to wait `timeoutMs` (-1: until input) at `now`; true when the pages
  // should be given back now.
  bool aboutToWait(std::uint32_t now, int timeoutMs);
  // Input came: the player is back, and what they do next needs its pages again.
  void inputCame(std::uint32_t now) { busyAt(now); }

 private:
  void busyAt(std::uint32_t now);

  std::uint32_t quietSince_ = 0;
  bool watching_ = false;  // quietSince_ holds a time
  bool released_ = false;  // since the game was last busy
};

}  // namespace orvane
