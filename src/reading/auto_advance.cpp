/*
 * Times how long a shown line waits before it advances by itself. The wait is kept as one start
 * time: lineShown sets it, resume pushes it forward by the length of the pause, and takeDue clears
 * it once msUntilAdvance gives 0.
 */
#include "reading/auto_advance.h"

#include <algorithm>

namespace orvane {

int gbkCharacterCount(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A lead byte without a valid second byte counts alone: 0xC4 0xE3 0x41 gives 2, a lone 0xC4 at
    // the end gives 1.
    const bool pair = lead >= 0x81 && lead <= 0xFE && i + 1 < text.size() &&
                      static_cast<unsigned char>(text[i + 1]) >= 0x40 &&
                      static_cast<unsigned char>(text[i + 1]) != 0x7F &&
                      static_cast<unsigned char>(text[i + 1]) <= 0xFE;
    i += pair ? 2 : 1;
  }
  return count;
}

int AutoAdvance::delayMs(int characters, int minMs, int msPerChar) {
  const long long perChar =
      static_cast<long long>(std::max(characters, 0)) * std::max(msPerChar, 0);
  // A day at most: far past any line, and within the clock's signed distance.
  return static_cast<int>(std::min<long long>(std::max<long long>(minMs, perChar), 86'400'000));
}

void AutoAdvance::setOn(bool on, std::uint32_t nowMs) {
  on_ = on;
  if (on && shownMs_) shownMs_ = pausedMs_.value_or(nowMs);
}

void AutoAdvance::setTiming(int minMs, int msPerChar) {
  minMs_ = minMs;
  msPerChar_ = msPerChar;
}

void AutoAdvance::lineShown(std::uint32_t nowMs, int characters) {
  // During a pause the line starts at the pause's own start, so resume moves it to the moment of
  // resuming.
  shownMs_ = pausedMs_.value_or(nowMs);
  characters_ = characters;
}

void AutoAdvance::pause(std::uint32_t nowMs) {
  if (!pausedMs_) pausedMs_ = nowMs;
}

void AutoAdvance::resume(std::uint32_t nowMs) {
  if (!pausedMs_) return;
  // Shown at 1000, paused at 1400, resumed at 2400: the start becomes 2000 and 400 ms count as
  // waited.
  if (shownMs_) *shownMs_ += nowMs - *pausedMs_;
  pausedMs_.reset();
}

std::optional<std::uint32_t> AutoAdvance::msUntilAdvance(std::uint32_t nowMs) const {
  if (!on_ || !shownMs_ || pausedMs_) return std::nullopt;
  const auto waited = static_cast<std::int32_t>(nowMs - *shownMs_);
  const int delay = delayMs(characters_, minMs_, msPerChar_);
  return waited >= delay ? 0u : static_cast<std::uint32_t>(delay - std::max(waited, 0));
}

bool AutoAdvance::takeDue(std::uint32_t nowMs) {
  // An empty optional differs from 0 too, so off, paused or idle also ends here.
  if (msUntilAdvance(nowMs) != 0u) return false;
  shownMs_.reset();
  return true;
}

}  // namespace orvane
