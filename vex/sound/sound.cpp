#include "vex/sound/sound.h"

#include "vex/game.h"
#include "vex/platform/machine/machine.h"

namespace vex {

void sound_update(Game& /*g*/) {}
void sound_frame_end(Game& /*g*/) {}
void play_crash(Game& /*g*/) {}
void play_hit(Game& /*g*/) {}

// The speaker primitives: channel 2's divisor and the gate of port 0x61.
void speaker_off(Game& g) { g.m->speaker_gate(false); }

void set_tone(Game& g, uint16_t hz) {
  if (hz == 0) return;
  g.m->speaker_divisor(static_cast<uint16_t>(kPitHz / hz));
  g.m->speaker_gate(true);
}

}  // namespace vex
