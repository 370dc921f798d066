// A gentler gauge, the hit-zone marks and the window's focus in the attack scene: the needle at
// a share of its speed, the zones outlined over the frame alone, the game's clock held and the
// sound silenced while the window is away.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle_shell_fixture.h"
#include "scenes/battle/attack_scene.h"
#include "scenes/battle/gauge_motion.h"
#include "shell/game_shell.h"

namespace orvane::testing {
namespace {

class GentleGauge : public BattleShell {
 protected:
  void start(const std::function<void(GameShell&)>& configure) {
    BattleShell::start(kEnemyBelowTheFlagship, configure);
    play(toTheTorpedoAttack());
    ASSERT_TRUE(shell->inState(GameState::Attack));
  }
  void startGauge() {
    play("click 300 500\n");
    ASSERT_EQ(gauge().stopCount, 1);
  }
  // The needle after each wait, the waits counted from the gauge's start.
  std::vector<std::int32_t> needleAt(const std::vector<std::uint32_t>& times) {
    std::vector<std::int32_t> needle;
    std::uint32_t now = 0;
    for (const std::uint32_t t : times) {
      play("wait " + std::to_string(t - now) + "\n");
      now = t;
      needle.push_back(gauge().stopCount == 3 ? -1 : gauge().gauge);
    }
    return needle;
  }
  AttackGauge& gauge() {
    return dynamic_cast<AttackScene&>(*shell->scene(static_cast<int>(GameState::Attack))).gauge();
  }
  void focus(bool gained) { play(gained ? "focus gained\n" : "focus lost\n"); }
  void finish() {
    shell->shutdown();
    rig_.reset();
    shell = nullptr;
  }
};

std::uint32_t colourAt(const SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  Uint32 pixel = 0;
  const auto* p =
      static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&pixel, p, s->format->BytesPerPixel);
  SDL_GetRGB(pixel, s->format, &r, &g, &b);
  return (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
}

// How many pixels differ inside `area`, and outside it.
std::pair<int, int> differing(const SDL_Surface* a, const SDL_Surface* b, Rect area) {
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (colourAt(a, x, y) == colourAt(b, x, y)) continue;
      const bool in = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
      ++(in ? inside : outside);
    }
  }
  return {inside, outside};
}

TEST_F(GentleGauge, TheNeedleAtTimeTStandsWhereTheFullSpeedsStandsAtTheShareOfT) {
  const std::vector<std::uint32_t> times = {10, 40, 200, 777, 1500, 2600, 3100, 4000, 5300, 6000};
  for (const int percent : {50, 75}) {
    SCOPED_TRACE(std::to_string(percent) + "%");
    start([percent](GameShell& s) { s.game().gaugeSpeedPercent = percent; });
    startGauge();
    const std::vector<std::int32_t> gentle = needleAt(times);
    finish();

    start({});
    startGauge();
    std::vector<std::uint32_t> shares;
    for (const std::uint32_t t : times)
      shares.push_back(t * static_cast<std::uint32_t>(percent) / 100);
    EXPECT_EQ(gentle, needleAt(shares));
    finish();
  }
}

TEST_F(GentleGauge, LosingTheFocusMidGaugeStopsTheNeedleUntilItReturns) {
  // Where the needle stands 300 and 600 ms after the start, the window never away.
  start({});
  startGauge();
  const std::vector<std::int32_t> reference = needleAt({300, 600});
  finish();
  const std::int32_t at600 = reference[1];

  start([](GameShell& s) { s.focusOptions.pauseOnFocusLoss = true; });
  startGauge();
  const std::int32_t at300 = needleAt({300})[0];
  ASSERT_EQ(at300, reference[0]);
  ASSERT_GT(at300, 0);
  ASSERT_LT(at300, at600);
  focus(false);
  EXPECT_TRUE(shell->clockHeld());
  play("wait 10000\n");  // longer than the gauge's whole run
  EXPECT_EQ(gauge().gauge, at300);
  EXPECT_EQ(gauge().stopCount, 1);
  focus(true);
  EXPECT_FALSE(shell->clockHeld());
  play("wait 300\n");
  EXPECT_EQ(gauge().gauge, at600);
  finish();

  // Without the option the needle runs on while the window is away.
  start({});
  startGauge();
  focus(false);
  EXPECT_FALSE(shell->clockHeld());
  play("wait 300\n");
  EXPECT_EQ(gauge().gauge, at300);
  finish();
}

TEST_F(GentleGauge, TheClockRunsOnWhereThePlayerRacesNothing) {
  start([](GameShell& s) { s.focusOptions.pauseOnFocusLoss = true; });
  // The scene waits for the first click: the window going away holds nothing.
  focus(false);
  play("wait 100\n");
  EXPECT_FALSE(shell->clockHeld());
  // The gauge started without the focus (a click on the window that does not take it):
  // held at the next millisecond.
  play("click 300 500\nwait 500\n");
  EXPECT_TRUE(shell->clockHeld());
  EXPECT_EQ(gauge().gauge, 0);
  focus(true);
  EXPECT_FALSE(shell->clockHeld());
}

TEST_F(GentleGauge, MusicAndSoundsAreSilentWhileTheWindowIsAway) {
  for (const bool mute : {false, true}) {
    SCOPED_TRACE(mute ? "mute_on_focus_loss on" : "mute_on_focus_loss off");
    start([mute](GameShell& s) { s.focusOptions.muteOnFocusLoss = mute; });
    focus(false);
    focus(false);
    EXPECT_EQ(audio().silencedChanges, mute ? std::vector<bool>{true} : std::vector<bool>{});
    focus(true);
    EXPECT_EQ(audio().silencedChanges,
              mute ? (std::vector<bool>{true, false}) : std::vector<bool>{});
    // Silencing holds no clock: the gauge runs.
    startGauge();
    play("wait 300\n");
    EXPECT_GT(gauge().gauge, 0);
    finish();
  }
}

TEST_F(GentleGauge, ZoneMarksAreDrawnOverTheBarInTheScreenPictureOnly) {
  const Rect bar{kGaugeBarX, kGaugeBarY, kGaugeBarX + kGaugeBarWidth, kGaugeBarY + kGaugeBarHeight};
  SurfacePtr shotWithout(nullptr, &SDL_FreeSurface);
  for (const bool marks : {false, true}) {
    SCOPED_TRACE(marks ? "gauge_marks on" : "gauge_marks off");
    start([marks](GameShell& s) { s.comfortOptions.gaugeMarks = marks; });
    auto [shot, screen] = shotAndScreen();
    ASSERT_TRUE(shot && screen);
    const auto [inside, outside] = differing(shot.get(), screen.get(), bar);
    EXPECT_EQ(outside, 0);
    if (marks) {
      // The hit zone outlined and hatched, the miss zone left as it is.
      EXPECT_GT(inside, 1000);
      ASSERT_GT(gauge().hitZone, 0);
      ASSERT_LT(gauge().hitZone, 100);
      const int hitRight =
          bar.left + gaugeZoneWidth(std::max(gauge().hitZone, gauge().criticalZone));
      EXPECT_EQ(
          differing(shot.get(), screen.get(), Rect{hitRight, bar.top, bar.right, bar.bottom}).first,
          0);
      // The game's own picture is the same with the marks as without.
      ASSERT_TRUE(shotWithout);
      const auto [shotsInside, shotsOutside] = differing(shotWithout.get(), shot.get(), Rect{});
      EXPECT_EQ(shotsInside + shotsOutside, 0);
    } else {
      EXPECT_EQ(inside, 0);
      shotWithout = std::move(shot);
    }
    finish();
  }
}

}  // namespace
}  // namespace orvane::testing
