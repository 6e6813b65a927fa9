#include "vex/sound/speaker.h"

#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/sound/noise.h"

namespace vex {

namespace {

uint16_t divisor_of(uint16_t hz) { return static_cast<uint16_t>(kPitHz / hz); }

// Waits until `pass` passes of a burst begun at `start_us` have run. Each pass ends on its own
// deadline, so a late wake-up shortens the next pass and the burst keeps its length.
void end_pass(Game& g, uint64_t start_us, uint64_t pass) {
  g.m->wait_until_us(start_us + pass * kNoisePassUs);
}

// The first divisor of a burst: the top of its range.
uint64_t begin_burst(Game& g, uint16_t hi) {
  g.s.sound.noise_seed = 0;
  set_tone(g, hi);
  return g.m->now_us();
}

void noise_pass(Game& g, uint16_t lo, uint16_t hi) {
  g.m->speaker_divisor(divisor_of(next_noise(&g.s.sound.noise_seed, lo, hi)));
}

}  // namespace

void speaker_on(Game& g) { g.m->speaker_gate(true); }
void speaker_off(Game& g) { g.m->speaker_gate(false); }

void set_tone(Game& g, uint16_t hz) {
  if (hz == 0) return;
  g.m->speaker_divisor(divisor_of(hz));
  speaker_on(g);
}

void start_engine_tone(Game& g, uint16_t hz) {
  if (hz < 13) return;
  g.m->speaker_square_wave();
  g.m->speaker_divisor(divisor_of(hz));
  speaker_on(g);
}

void noise_count(Game& g, uint16_t lo, uint16_t hi, uint16_t passes) {
  const uint64_t start = begin_burst(g, hi);
  for (uint64_t i = 1; i <= passes; ++i) {
    noise_pass(g, lo, hi);
    end_pass(g, start, i);
  }
  speaker_off(g);
}

void noise_ticks(Game& g, uint16_t lo, uint16_t hi, uint16_t ticks) {
  const uint64_t start = begin_burst(g, hi);
  const uint16_t first = g.m->bios_ticks();
  // The count is read again after every new divisor; the difference of the low words keeps
  // the burst its full length across any wrap.
  uint64_t i = 0;
  do {
    noise_pass(g, lo, hi);
    end_pass(g, start, ++i);
  } while (static_cast<uint16_t>(g.m->bios_ticks() - first) < ticks);
  speaker_off(g);
}

}  // namespace vex
