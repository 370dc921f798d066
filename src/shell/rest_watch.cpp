#include "shell/rest_watch.h"

namespace orvane {

bool RestWatch::aboutToWait(std::uint32_t now, int timeoutMs) {
  if (!watching_ || (timeoutMs >= 0 && timeoutMs < kLongWaitMs)) {
    busyAt(now);
    return false;
  }
  // A wait for input alone never wakes the game: the pages cost nothing there.
  if (released_ || timeoutMs < 0 || now - quietSince_ < kQuietMs) return false;
  released_ = true;
  return true;
}

void RestWatch::busyAt(std::uint32_t now) {
  quietSince_ = now;
  watching_ = true;
  released_ = false;
}

}  // namespace orvane
