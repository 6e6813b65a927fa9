#include "vex/platform/timer.h"
#include "vex/game.h"

#include <gtest/gtest.h>

#include "tests/fixture.h"

namespace vex {
namespace {

// Runs the timer arithmetic on a fresh measurement started at tick 1000.
TimerState measure(uint16_t count, uint16_t ticks_elapsed) {
  TimerState t;
  t.tick_start = 1000;
  timer_compute(t, count, static_cast<uint16_t>(1000 + ticks_elapsed));
  return t;
}

TEST(Timer, ComputeEdgeCases) {
  struct Case {
    const char* what;
    uint16_t count, ticks;
    uint16_t s, ms, us;
  } cases[] = {
      {"nothing elapsed", 0xFFFF, 0, 0, 0, 0},
      {"shorter than the 16 us overhead", 0xFFFF - 10, 0, 0, 0, 0},
      {"just the overhead", 0xFFFF - 19, 0, 0, 0, 0},  // 19 counts = 15.9 us, rounds to 16
      {"one count past it", 0xFFFF - 21, 0, 0, 0, 2},  // 21 counts = 17.6 us, rounds to 18
      {"one whole tick", 0xFFFF, 1, 0, 54, 909},       // 54.925 ms - 16 us
      {"two whole ticks", 0xFFFF, 2, 0, 109, 834},
      {"microseconds carry into ms", 0xFFFF - 597, 1, 0, 55, 409},  // 925 + 500 - 16 us
      // 40 ticks are 2,197.000 ms: the overhead borrows a millisecond, ms carry into seconds.
      {"borrow and carry", 0xFFFF, 40, 2, 196, 984},
      // 21 ticks and 55,592 counts: 1,153.425 ms + 46.592 ms - 16 us.
      {"1.2 seconds", 9943, 21, 1, 200, 1},
      // The channel-0 count rounds to the nearest microsecond.
      {"rounding up", 0xFFFF - 1194, 0, 0, 0, 985},    // 1194 counts = 1000.69 -> 1001 us
      {"rounding down", 0xFFFF - 1192, 0, 0, 0, 983},  // 1192 counts = 999.02 -> 999 us
  };
  for (const Case& c : cases) {
    const TimerState t = measure(c.count, c.ticks);
    EXPECT_EQ(t.elapsed_s, c.s) << c.what;
    EXPECT_EQ(t.elapsed_ms, c.ms) << c.what;
    EXPECT_EQ(t.elapsed_us, c.us) << c.what;
  }
}

TEST(Timer, CalibrationCountsWholeSeconds) {
  EXPECT_TRUE(measured_slow(measure(9943, 21)));  // 1 s 200 ms
  TimerState t;
  t.elapsed_ms = 399;
  t.elapsed_us = 999;
  EXPECT_FALSE(measured_slow(t));
  t.elapsed_ms = 400;
  t.elapsed_us = 0;
  EXPECT_TRUE(measured_slow(t));
  t.elapsed_ms = 0;
  t.elapsed_s = 1;
  EXPECT_TRUE(measured_slow(t));
  // On this machine the calibration finds a fast one.
  test::TestGame g;
  speed_calibrate(g.g());
  EXPECT_EQ(g.s().timer.slow_machine, 0);
}

TEST(Timer, FramesShorterThanTheTargetArePadded) {
  for (uint32_t ms : {125u, 126u, 200u, 1000u, 65000u}) EXPECT_EQ(frame_pad_units(ms), 0) << ms;
  for (uint32_t ms : {0u, 1u, 50u, 51u, 120u, 121u, 124u}) EXPECT_GT(frame_pad_units(ms), 0) << ms;
}

TEST(Timer, MeasuresTheMachineClock) {
  test::TestGame t;
  t.m().wait_us(123456);  // the clock need not start at zero
  timer_start(t.g());
  t.m().wait_us(40000);
  timer_stop(t.g());
  EXPECT_EQ(t.s().timer.elapsed_s, 0);
  EXPECT_EQ(t.s().timer.elapsed_ms, 39);
  EXPECT_EQ(t.s().timer.elapsed_us, 984);
}

TEST(Timer, PacedFrameLastsExactly125ms) {
  // Work inside the frame of these lengths (microseconds), some past a BIOS tick.
  for (uint64_t work : {0ull, 7ull, 37300ull, 60001ull, 124990ull}) {
    test::TestGame t;
    t.m().wait_us(5000);
    const uint64_t t0 = t.m().now_us();
    timer_start(t.g());
    t.m().wait_us(work);
    timer_stop(t.g());
    frame_pace(t.g());
    EXPECT_EQ(t.m().now_us() - t0, 125000u) << work;
    EXPECT_EQ(t.s().timer.frame_count, 1);
    EXPECT_EQ(t.m().frames_paced(), 1u);
  }
}

TEST(Timer, LongFramesAreNotPadded) {
  test::TestGame t;
  const uint64_t t0 = t.m().now_us();
  timer_start(t.g());
  t.m().wait_us(130000);
  timer_stop(t.g());
  t.s().timer.frame_count = 0xFFFF;
  frame_pace(t.g());
  EXPECT_EQ(t.m().now_us() - t0, 130000u);
  EXPECT_EQ(t.s().timer.frame_count, 0);  // the counter wraps
}

}  // namespace
}  // namespace vex
