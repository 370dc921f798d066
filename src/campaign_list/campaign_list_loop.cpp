/*
 * Drives the list until its outcome is no longer Open, either with real input and time or with a
 * replay on virtual time. Both loops draw once first and make the list the replay's target before
 * running any of its lines.
 */
#include "campaign_list/campaign_list_loop.h"

#include <algorithm>
#include <cstdint>

#include "campaign_list/campaign_list.h"
#include "platform/clock.h"
#include "shell/replay_runner.h"

namespace orvane {

namespace {

using Outcome = CampaignList::Outcome;

// Subtracting unsigned and then reading the result as signed survives the counter's wrap: from
// 0xFFFFFFFE to 3 gives 5.
std::int32_t msBetween(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(b - a);
}

}  // namespace

void runCampaignListWindowed(CampaignList& list, WindowHost& host, Clock& clock,
                             ReplayRunner* replay) {
  list.present();
  if (replay != nullptr) replay->setTarget(list);
  bool replayRunning = replay != nullptr && !replay->finished();
  std::uint32_t replayDue = clock.nowMs();
  std::uint32_t lastStep = clock.nowMs();
  while (list.outcome() == Outcome::Open) {
    const std::uint32_t now = clock.nowMs();
    if (now != lastStep) {
      lastStep = now;
      list.step(now);
    }
    if (replayRunning && msBetween(replayDue, now) >= 0) {
      if (auto wait = replay->runUntilWait()) {
        replayDue = clock.nowMs() + static_cast<std::uint32_t>(*wait);
      } else {
        replayRunning = false;
      }
      // Back to the top, since the replay's lines may have ended the list or the next wait may
      // already be over.
      continue;
    }
    // -1 stands for no limit. A busy pad asks for 1 ms, and a pending replay shortens the wait to
    // its due time: idle with 40 ms left gives 40, busy gives 1.
    int timeout = list.busy() ? 1 : -1;
    if (replayRunning) {
      const int untilReplay = std::max<std::int32_t>(0, msBetween(clock.nowMs(), replayDue));
      timeout = timeout < 0 ? untilReplay : std::min(timeout, untilReplay);
    }
    host.refresh();
    InputEvent event;
    if (host.waitInput(event, timeout)) list.handleInput(event);
  }
}

void runCampaignListHeadless(CampaignList& list, ReplayRunner* replay) {
  list.present();
  if (replay == nullptr) {
    list.leave();
    return;
  }
  replay->setTarget(list);
  VirtualClock clock;
  while (list.outcome() == Outcome::Open) {
    const auto wait = replay->runUntilWait();
    if (!wait) {
      list.leave();
      return;
    }
    // The outcome is checked every millisecond, because a pad repeat in step can end the list in
    // the middle of a wait.
    for (int ms = 0; ms < *wait && list.outcome() == Outcome::Open; ++ms) {
      clock.advance(1);
      list.step(clock.nowMs());
    }
  }
}

}  // namespace orvane
