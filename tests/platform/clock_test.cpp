#include <gtest/gtest.h>

#include "platform/clock.h"

namespace orvane {
namespace {

TEST(HoldableClock, StandsWhileHeldAndGoesOnFromThereAcrossTheWrap) {
  VirtualClock source(0xFFFFFF00u);
  HoldableClock clock(source);
  source.advance(16);
  EXPECT_EQ(clock.nowMs(), 0xFFFFFF10u);  // never held: the source's own time
  clock.hold();
  clock.hold();  // a second hold changes nothing
  source.advance(1000);
  EXPECT_EQ(clock.nowMs(), 0xFFFFFF10u);
  clock.release();
  EXPECT_EQ(clock.nowMs(), 0xFFFFFF10u);
  source.advance(0x100);  // past the wrap
  EXPECT_EQ(clock.nowMs(), 0x10u);
  // A second hold leaves out its time as well.
  clock.hold();
  source.advance(500);
  clock.release();
  clock.release();
  source.advance(5);
  EXPECT_EQ(clock.nowMs(), 0x15u);
  EXPECT_FALSE(clock.held());
}

}  // namespace
}  // namespace orvane
