// The speaker primitives: channel 2 of the interval timer and the speaker gate, and the noise
// bursts played on them.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

// Gate channel 2 on and enable the speaker (port 0x61 bits 0 and 1).
void speaker_on(Game& g);
void speaker_off(Game& g);
// Divisor 1193182 / hz (integer division) to channel 2, then speaker_on. The channel's mode is
// left as it was, so a running tone changes pitch at its next edge.
void set_tone(Game& g, uint16_t hz);
// Only from 13 Hz up: channel 2 reprogrammed as a square wave (which restarts its cycle), the
// divisor, speaker_on.
void start_engine_tone(Game& g, uint16_t hz);

// A burst of `passes` noise steps in [lo, hi): the seed starts at 0, the speaker at hi, and
// each pass writes a new divisor. Each pass lasts kNoisePassUs.
void noise_count(Game& g, uint16_t lo, uint16_t hi, uint16_t passes);
// The same burst, running until the BIOS tick count has advanced by `ticks`.
void noise_ticks(Game& g, uint16_t lo, uint16_t hi, uint16_t ticks);

// One pass of a noise loop on the 4.77 MHz PC: the generator step, a multiply, the divide to a
// divisor and two port writes, about 380 processor cycles. At this length the cannon's
// 250-pass burst lasts 20 ms: a short rasp, heard as a shot rather than a click.
constexpr uint64_t kNoisePassUs = 80;

}  // namespace vex
