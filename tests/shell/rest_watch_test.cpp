// When the windowed loop gives back the pages of mapped files: once the game has rested with
// no input and only long waits it ends itself, and again only after it was busy.
#include "shell/rest_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

struct Moment {
  std::uint32_t now;
  int timeoutMs;  // the wait the loop is about to make; ignored for input
  bool input;     // input came instead
  bool releases;  // what aboutToWait answers
};

void play(const std::vector<Moment>& moments) {
  RestWatch watch;
  for (const Moment& m : moments) {
    SCOPED_TRACE(::testing::Message() << "at " << m.now << " ms, wait " << m.timeoutMs);
    if (m.input) {
      watch.inputCame(m.now);
      continue;
    }
    EXPECT_EQ(watch.aboutToWait(m.now, m.timeoutMs), m.releases);
  }
}

TEST(RestWatch, ABattleThatOnlyBlinksGivesItsPagesBackOnce) {
  play({{0, 500, false, false},
        {500, 500, false, false},
        {2999, 1, false, false},  // a tick's short wait: the game is at work
        {3000, 500, false, false},
        {5998, 500, false, false},
        {5999, 500, false, true},
        {6500, 500, false, false},
        {60000, 500, false, false}});
}

TEST(RestWatch, InputOrWorkBringsTheNextReleaseAfterAnotherQuietSpell) {
  play({{0, 500, false, false},
        {3000, 500, false, true},
        {4000, 0, true, false},  // a click
        {4100, 500, false, false},
        {6999, 500, false, false},
        {7000, 500, false, true},
        {7500, 16, false, false},  // an animation
        {10499, 500, false, false},
        {10500, 500, false, true}});
}

TEST(RestWatch, AWaitForInputAloneNeverWakesSoNeverReleases) {
  play({{0, -1, false, false},
        {5000, -1, false, false},
        {60000, -1, false, false},
        // The clock wraps: a quiet spell across it still counts.
        {0xFFFFFF00u, 500, true, false},
        {0xFFFFFF00u, 500, false, false},
        {3000, 500, false, true}});
}

}  // namespace
}  // namespace orvane
