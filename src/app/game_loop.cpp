/*
 * Drives a MainWindow until its modal run ends, either in real time with input from the host or on
 * a virtual clock fed by a replay. Both runs finish with shutdown and then stopAnimation. In
 * virtual time animation, timers and audio notices are stepped in turn on the calling thread.
 */
#include "app/game_loop.h"

#include <algorithm>
#include <cstdint>

#include "app/main_window.h"
#include "app/replay_runner.h"
#include "platform/clock.h"

namespace orvane {

namespace {

// Longest sleep of the idle loop: music notices are looked at this often.
constexpr int kIdleWaitMs = 50;

}  // namespace

void runWindowed(MainWindow& window, WindowHost& host, ReplayRunner* replay) {
  Clock& clock = window.clock();
  std::uint32_t replayDue = clock.nowMs();
  bool replayRunning = replay != nullptr;

  while (!window.modalRunEnded()) {
    // The signed difference survives the 32-bit clock wrapping: now 5 and due 0xFFFFFFF0 give 21,
    // so the replay is due.
    if (replayRunning && static_cast<std::int32_t>(clock.nowMs() - replayDue) >= 0) {
      if (auto wait = replay->runUntilWait()) {
        replayDue = clock.nowMs() + static_cast<std::uint32_t>(*wait);
      } else {
        replayRunning = false;
      }
      continue;
    }

    int timeout = kIdleWaitMs;
    if (int timer = window.msUntilNextTimer(); timer >= 0) timeout = std::min(timeout, timer);
    if (replayRunning) {
      // An overdue replay gives a negative wait, raised to 0 here.
      timeout = std::clamp(static_cast<int>(static_cast<std::int32_t>(replayDue - clock.nowMs())),
                           0, timeout);
    }

    InputEvent event;
    if (host.waitInput(event, timeout)) {
      window.handleInput(event);
      // Take whatever else is queued before drawing the window again.
      while (!window.modalRunEnded() && host.waitInput(event, 0)) window.handleInput(event);
    }
    if (window.modalRunEnded()) break;
    window.deliverDueTimers();
    window.pollAudio();
    host.refresh();
  }
  window.shutdown();
  window.stopAnimation();
}

void advanceVirtualTime(MainWindow& window, VirtualClock& clock, int ms) {
  // A run that ends in the third of 100 milliseconds leaves the other 97 unplayed.
  for (int i = 0; i < ms && !window.modalRunEnded(); ++i) {
    clock.advance(1);
    window.stepAnimation();
    window.deliverDueTimers();
    window.pollAudio();
  }
}

void runHeadless(MainWindow& window, VirtualClock& clock, ReplayRunner& replay) {
  while (auto wait = replay.runUntilWait()) advanceVirtualTime(window, clock, *wait);
  window.shutdown();
  window.stopAnimation();
}

}  // namespace orvane
