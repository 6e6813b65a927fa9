#include "vex/platform/timer.h"

#include "vex/game.h"
#include "vex/platform/machine/machine.h"

namespace vex {

namespace {
constexpr uint32_t kOverheadUs = 16;
constexpr uint16_t kFrameTargetMs = 125;
constexpr uint16_t kPadUnitMs = 5;
constexpr uint16_t kSlowMachineMs = 400;
// One padding unit was a fixed busy loop on the machines of the time. Here the padding is a
// sleep through the machine up to the 125 ms the game is tuned for; the 5 ms unit only
// decides which frames are padded.
}  // namespace

void timer_start(Game& g) {
  TimerState& t = g.s.timer;
  t.elapsed_s = t.elapsed_ms = t.elapsed_us = 0;
  g.m->pit0_restart();
  t.tick_start = g.m->bios_ticks();
  t.start_us = g.m->now_us();
}

// The interval arithmetic over the channel-0 count and the BIOS tick count, kept exactly as
// the game computes it (including its 16 us measurement overhead).
void timer_compute(TimerState& t, uint16_t count, uint16_t ticks_now) {
  const uint32_t prod = (0xFFFFu - count) * 8381u;
  uint32_t us_c = prod / 10000u;
  if (prod % 10000u >= 5000u) us_c += 1;
  const uint16_t ticks = static_cast<uint16_t>(ticks_now - t.tick_start);
  const uint32_t tprod = static_cast<uint32_t>(ticks) * 54925u;
  uint16_t ms_t = static_cast<uint16_t>(tprod / 1000u);
  const uint32_t us_t = tprod % 1000u;
  if (ms_t == 0 && us_c < kOverheadUs) us_c = kOverheadUs;
  uint32_t sum = us_t + us_c;
  if (sum < kOverheadUs) {
    ms_t = static_cast<uint16_t>(ms_t - 1);
    sum += 1000;
  }
  sum -= kOverheadUs;
  if (sum >= 1000) {
    t.elapsed_ms = static_cast<uint16_t>(sum / 1000);
    sum %= 1000;
  }
  t.elapsed_us = static_cast<uint16_t>(sum);
  t.elapsed_ms = static_cast<uint16_t>(t.elapsed_ms + ms_t);
  if (t.elapsed_ms >= 1000) {
    t.elapsed_s = static_cast<uint16_t>(t.elapsed_ms / 1000);
    t.elapsed_ms = static_cast<uint16_t>(t.elapsed_ms % 1000);
  }
}

void timer_stop(Game& g) {
  const uint16_t count = g.m->pit0_count();
  const uint16_t ticks = g.m->bios_ticks();
  timer_compute(g.s.timer, count, ticks);
}

uint16_t frame_pad_units(uint32_t t_ms) {
  // Every frame shorter than the 125 ms target is padded up to it, in 5 ms units (rounded
  // up). The game as first written padded only frames of 51..120 ms, which on a fast
  // processor leaves every frame unpadded; see docs/FAITHFUL.md.
  if (t_ms >= kFrameTargetMs) return 0;
  return static_cast<uint16_t>((kFrameTargetMs - t_ms + kPadUnitMs - 1) / kPadUnitMs);
}

void frame_pace(Game& g) {
  TimerState& t = g.s.timer;
  t.frame_count = static_cast<uint16_t>(t.frame_count + 1);
  const uint32_t t_ms = 1000u * t.elapsed_s + t.elapsed_ms;
  // The measurement decides whether the frame is padded; the padding itself runs to the
  // target on the machine's clock, so a padded frame lasts exactly 125 ms (the measurement
  // rounds, and takes off its own 16 us that cost nothing here).
  uint64_t pad_us = 0;
  if (frame_pad_units(t_ms)) {
    const uint64_t spent_us = g.m->now_us() - t.start_us;
    const uint64_t target_us = static_cast<uint64_t>(kFrameTargetMs) * 1000;
    if (spent_us < target_us) pad_us = target_us - spent_us;
  }
  g.m->wait_us(pad_us);
  g.m->frame_paced();
}

bool measured_slow(const TimerState& t) {
  // Whole seconds count: 1 s and 200 ms is 1,200 ms.
  return 1000u * t.elapsed_s + t.elapsed_ms >= kSlowMachineMs;
}

void speed_calibrate(Game& g) {
  // The workload was a fixed loop of shifts whose cost told an 8088 from faster machines.
  // Every machine this runs on is far faster than the 400 ms threshold, so the measured
  // piece of work is a short wait through the machine; the threshold stays as it was.
  timer_start(g);
  g.m->wait_us(0);
  timer_stop(g);
  g.s.timer.slow_machine = measured_slow(g.s.timer) ? 0xFF : 0;
}

}  // namespace vex
