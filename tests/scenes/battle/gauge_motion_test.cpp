// The attack gauge: its speed, its run up and down, the first stop, overflow, markers.
#include <gtest/gtest.h>

#include <string>

#include "battle/attack_rules.h"
#include "scenes/battle/gauge_motion.h"

namespace orvane {
namespace {

// The two results for h = -7 lie 7 either side of 20, so the flag decides whether h is added or
// subtracted. With 100 against 0, h is 50 and 20 - 50 would be negative, hence the floor of 1.
TEST(GaugeSpeed, AccuracyAgainstEvasionSetsMillisecondsPerUnit) {
  // h = (15 - 30) / 2 = -7, truncated towards zero.
  EXPECT_EQ(gaugeMsPerUnit(15, 30, true), 13);
  EXPECT_EQ(gaugeMsPerUnit(15, 30, false), 27);
  EXPECT_EQ(gaugeMsPerUnit(100, 0, false), 1);  // never below 1
}

TEST(GaugeMarkers, ValuesSitOn596PixelsFrom101) {
  EXPECT_EQ(gaugeMarkerX(0), 101);
  EXPECT_EQ(gaugeMarkerX(50), 399);
  EXPECT_EQ(gaugeMarkerX(100), 697);
  // The fraction is dropped, not rounded: 297.68 gives 297.
  EXPECT_EQ(gaugeMarkerX(33), 297);  // 101 + 196.68
}

// Zones scale to 600 pixels, 6 per unit, while markers use 596. The last value times 6 would not
// fit in 32 bits, so it must be limited or widened before the multiplication.
TEST(GaugeMarkers, ZonesAreShareOfTheBarKeptToIt) {
  EXPECT_EQ(gaugeZoneWidth(30), 180);
  EXPECT_EQ(gaugeZoneWidth(5), 30);
  EXPECT_EQ(gaugeZoneWidth(-4), 0);
  EXPECT_EQ(gaugeZoneWidth(2000000000), 600);
}

TEST(GaugeMarkers, FirstStopThenSecondStopThenRunningGauge) {
  AttackGauge g;
  // A value no expectation contains, so it would show up if the second stop were read before
  // stopCount reaches 3.
  g.secondStop = 999;
  g.stopCount = 0;
  EXPECT_TRUE(gaugeMarkerValues(g).empty());
  g.stopCount = 1;
  g.gauge = 40;
  EXPECT_EQ(gaugeMarkerValues(g), (std::vector<std::int32_t>{40}));
  g.stopCount = 2;
  g.firstStop = 60;
  g.gauge = 12;
  EXPECT_EQ(gaugeMarkerValues(g), (std::vector<std::int32_t>{60, 12}));
  g.stopCount = 3;
  g.secondStop = 12;
  EXPECT_EQ(gaugeMarkerValues(g), (std::vector<std::int32_t>{60, 12}));
  // A second stop is only marked after a first stop above 0.
  g.firstStop = 0;
  EXPECT_TRUE(gaugeMarkerValues(g).empty());
}

class GaugeRun : public ::testing::Test {
 protected:
  GaugeRun() {
    gauge.gaugeStartTime = 1000;
    gauge.stopCount = 1;
    gauge.gaugeLimit = 100;
  }
  // Elapsed time counts from the start at 1000, at 13 ms per unit. The gauge and overflow persist
  // between calls, so a test has to move forward in time.
  GaugeTick at(std::uint32_t elapsed) { return advanceGauge(gauge, overflow, 1000 + elapsed, 13); }
  AttackGauge gauge;
  bool overflow = false;
};

TEST_F(GaugeRun, RunsUpToTheLimitAndBackDownThenRunsOut) {
  EXPECT_EQ(at(12), GaugeTick::Unchanged);  // still 0
  EXPECT_EQ(at(13), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 1);
  EXPECT_EQ(at(1300), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 100);
  EXPECT_FALSE(overflow);
  // 1313 / 13 = 101 units, one past the limit, which folds back to 2 * 100 - 101 = 99 and sets
  // overflow.
  EXPECT_EQ(at(1313), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 99);
  EXPECT_TRUE(overflow);
  EXPECT_EQ(at(2600), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 0);
  EXPECT_EQ(gauge.stopCount, 1);
  // Unit 200 is still a valid 0; unit 201 would be -1, which ends the run and sets stopCount to 3.
  EXPECT_EQ(at(2613), GaugeTick::RanOut);
  EXPECT_EQ(gauge.stopCount, 3);
}

TEST_F(GaugeRun, FirstStopTurnsTheGaugeBackFromWhereItStood) {
  at(13 * 60);
  ASSERT_EQ(gauge.gauge, 60);
  // The stop becomes the new turning point: at unit 70 the needle is at 2 * 60 - 70 = 50, with no
  // jump.
  gauge.firstStop = gauge.gaugeLimit = gauge.gauge;
  gauge.stopCount = 2;
  at(13 * 70);
  EXPECT_EQ(gauge.gauge, 50);
  at(13 * 120);
  EXPECT_EQ(gauge.gauge, 0);
  EXPECT_EQ(at(13 * 121), GaugeTick::RanOut);
}

TEST_F(GaugeRun, AFirstStopAfterOverflowKeepsFallingFromTheTop) {
  at(13 * 130);
  ASSERT_TRUE(overflow);
  ASSERT_EQ(gauge.gauge, 70);
  // Here the needle was already falling, so folding at 70 would give 2 * 70 - 131 = 9. Overflow
  // makes advanceGauge put the limit back to 100, giving 200 - 131 = 69.
  gauge.firstStop = gauge.gaugeLimit = gauge.gauge;
  gauge.stopCount = 2;
  at(13 * 131);
  EXPECT_EQ(gauge.gaugeLimit, 100);
  EXPECT_EQ(gauge.gauge, 69);
  EXPECT_EQ(at(13 * 201), GaugeTick::RanOut);
}

TEST_F(GaugeRun, SurvivesTheClockWrapping) {
  // Unsigned subtraction across the wrap still gives 0x10 - 0xFFFFFFF0 = 32 ms.
  gauge.gaugeStartTime = 0xFFFFFFF0u;
  EXPECT_EQ(advanceGauge(gauge, overflow, 0x10u, 1), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 32);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// A gentler gauge stands at time t where the full-speed gauge stands at t × share: the same
// positions, overflow and run-out, only later.
TEST(GentlerGauge, PositionAtTEqualsTheFullSpeedsAtTheShareOfT) {
  struct Case {
    int percent;
    std::int32_t msPerUnit;
  };
  for (const Case c : {Case{50, 13}, Case{75, 13}, Case{50, 1}, Case{75, 7}, Case{50, 27}}) {
    // The times surround the steps, the turn and the run-out. For example, 3467 at 75% is 2600,
    // the last moment at 0 for 13 ms per unit.
    for (const std::uint32_t t :
         {0u,    1u,    12u,   13u,   25u,   26u,   27u,   39u,   100u,  1299u,
          1300u, 2599u, 2600u, 2613u, 3467u, 5199u, 5200u, 5226u, 7000u, 20000u}) {
      SCOPED_TRACE("speed " + std::to_string(c.percent) + "%, d " + std::to_string(c.msPerUnit) +
                   ", t " + std::to_string(t));
      AttackGauge gentle;
      gentle.gaugeStartTime = 500;
      gentle.stopCount = 1;
      gentle.gaugeLimit = 100;
      // Copied before either advances, so both start from the same state.
      AttackGauge full = gentle;
      bool gentleOverflow = false;
      bool fullOverflow = false;
      const GaugeTick gentleTick =
          advanceGauge(gentle, gentleOverflow, 500 + t, c.msPerUnit, c.percent);
      // The share is cut to whole milliseconds before the division into units.
      const std::uint32_t shareOfT = t * static_cast<std::uint32_t>(c.percent) / 100;
      const GaugeTick fullTick = advanceGauge(full, fullOverflow, 500 + shareOfT, c.msPerUnit);
      EXPECT_EQ(gentleTick, fullTick);
      EXPECT_EQ(gentle.gauge, full.gauge);
      EXPECT_EQ(gentle.stopCount, full.stopCount);
      EXPECT_EQ(gentleOverflow, fullOverflow);
    }
  }
}

TEST(GentlerGauge, HalfSpeedTakesTwiceAsLongToRunOut) {
  AttackGauge gauge;
  gauge.gaugeStartTime = 0;
  gauge.stopCount = 1;
  gauge.gaugeLimit = 100;
  bool overflow = false;
  // At full speed d = 13 runs out after 2613 ms; at half speed it is still at 0 at 5226.
  EXPECT_EQ(advanceGauge(gauge, overflow, 2613, 13, 50), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 100);
  // 5225 halves to 2612, still unit 200; one millisecond later the half is 2613, unit 201.
  EXPECT_EQ(advanceGauge(gauge, overflow, 5225, 13, 50), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 0);
  EXPECT_EQ(gauge.stopCount, 1);
  EXPECT_EQ(advanceGauge(gauge, overflow, 5226, 13, 50), GaugeTick::RanOut);
}

}  // namespace
}  // namespace orvane
