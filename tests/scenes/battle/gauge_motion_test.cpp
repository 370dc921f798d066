// The attack gauge: its speed, its run up and down, the first stop, overflow, markers.
#include <gtest/gtest.h>

#include "battle/attack_rules.h"
#include "scenes/battle/gauge_motion.h"

namespace orvane {
namespace {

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
  EXPECT_EQ(gaugeMarkerX(33), 297);  // 101 + 196.68
}

TEST(GaugeMarkers, ZonesAreShareOfTheBarKeptToIt) {
  EXPECT_EQ(gaugeZoneWidth(30), 180);
  EXPECT_EQ(gaugeZoneWidth(5), 30);
  EXPECT_EQ(gaugeZoneWidth(-4), 0);
  EXPECT_EQ(gaugeZoneWidth(2000000000), 600);
}

TEST(GaugeMarkers, FirstStopThenSecondStopThenRunningGauge) {
  AttackGauge g;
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
  EXPECT_EQ(at(1313), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 99);
  EXPECT_TRUE(overflow);
  EXPECT_EQ(at(2600), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 0);
  EXPECT_EQ(gauge.stopCount, 1);
  EXPECT_EQ(at(2613), GaugeTick::RanOut);
  EXPECT_EQ(gauge.stopCount, 3);
}

TEST_F(GaugeRun, FirstStopTurnsTheGaugeBackFromWhereItStood) {
  at(13 * 60);
  ASSERT_EQ(gauge.gauge, 60);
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
  gauge.firstStop = gauge.gaugeLimit = gauge.gauge;
  gauge.stopCount = 2;
  at(13 * 131);
  EXPECT_EQ(gauge.gaugeLimit, 100);
  EXPECT_EQ(gauge.gauge, 69);
  EXPECT_EQ(at(13 * 201), GaugeTick::RanOut);
}

TEST_F(GaugeRun, SurvivesTheClockWrapping) {
  gauge.gaugeStartTime = 0xFFFFFFF0u;
  EXPECT_EQ(advanceGauge(gauge, overflow, 0x10u, 1), GaugeTick::Moved);
  EXPECT_EQ(gauge.gauge, 32);
}

}  // namespace
}  // namespace orvane
