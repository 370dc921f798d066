#include "shell/game_loop.h"

#include <algorithm>
#include <cstdint>

#include "platform/clock.h"
#include "shell/game_shell.h"
#include "shell/replay_runner.h"

namespace orvane {

namespace {

// While the game ticks every millisecond the window is drawn about 60 times a second.
constexpr std::int32_t kRefreshMs = 16;

// Signed distance from a to b on the wrapping millisecond clock.
std::int32_t msBetween(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(b - a);
}

// How long the loop may wait for input before it must step again: until the game's own
// next wake, and never past the replay's next line. -1: until input comes.
int waitTimeout(const GameShell& shell, std::uint32_t now, std::uint32_t lastStep,
                bool replayRunning, std::uint32_t replayDue) {
  int timeout = shell.msUntilWake();
  // A step runs at most once a millisecond: "now" counts from the last one.
  if (timeout == 0 && now == lastStep) timeout = 1;
  if (replayRunning) {
    const int untilReplay = std::max<std::int32_t>(0, msBetween(now, replayDue));
    timeout = timeout < 0 ? untilReplay : std::min(timeout, untilReplay);
  }
  return timeout;
}

}  // namespace

void runWindowed(GameShell& shell, WindowHost& host, ReplayRunner* replay) {
  Clock& clock = shell.clock();
  std::uint32_t replayDue = clock.nowMs();
  bool replayRunning = replay != nullptr;
  std::uint32_t lastStep = clock.nowMs();
  std::uint32_t lastRefresh = clock.nowMs();

  while (!shell.runEnded() && !shell.leaving()) {
    // A new millisecond: the same step a headless run takes for each of its own. It comes
    // before the replay's next lines, as a headless `wait` ends with the step of its last
    // millisecond (the logo's timer falls due before a click a second after the start).
    const std::uint32_t now = clock.nowMs();
    if (now != lastStep) {
      lastStep = now;
      shell.step();
      if (shell.runEnded()) break;
    }

    if (replayRunning && msBetween(replayDue, clock.nowMs()) >= 0) {
      if (auto wait = replay->runUntilWait()) {
        replayDue = clock.nowMs() + static_cast<std::uint32_t>(*wait);
      } else {
        replayRunning = false;
      }
      continue;
    }

    const int timeout = waitTimeout(shell, clock.nowMs(), lastStep, replayRunning, replayDue);
    // The window shows the last frame at once when the loop is about to rest, and at most
    // once a display frame while the game ticks every millisecond: drawing the window takes
    // longer than a tick, and the ticks keep their pace.
    if (timeout < 0 || timeout > 1 || msBetween(lastRefresh, clock.nowMs()) >= kRefreshMs) {
      host.refresh();
      lastRefresh = clock.nowMs();
    }

    // Between steps, before the loop rests: the read marks are written here when due.
    if (timeout != 0) shell.saveReadMarksIfDue();

    InputEvent event;
    if (host.waitInput(event, timeout)) {
      shell.handleInput(event);
      // Take whatever else is queued before drawing the window again.
      while (!shell.runEnded() && !shell.leaving() && host.waitInput(event, 0))
        shell.handleInput(event);
    }
    if (shell.runEnded() || shell.leaving()) break;
    // Woken by input or by the audio device: a piece that ended starts again now.
    shell.pollAudio();
  }
  if (!shell.leaving()) shell.shutdown();
}

void advanceVirtualTime(GameShell& shell, VirtualClock& clock, int ms) {
  for (int i = 0; i < ms && !shell.runEnded(); ++i) {
    clock.advance(1);
    shell.step();
  }
}

void runHeadless(GameShell& shell, VirtualClock& clock, ReplayRunner& replay) {
  while (!shell.leaving()) {
    const auto wait = replay.runUntilWait();
    if (!wait) break;
    advanceVirtualTime(shell, clock, *wait);
    shell.saveReadMarksIfDue();
  }
  if (!shell.leaving()) shell.shutdown();
}

}  // namespace orvane
