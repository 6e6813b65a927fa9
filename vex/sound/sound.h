// Sound effects on the speaker.
#pragma once

#include <cstdint>

#include "vex/sound/sound_state.h"

namespace vex {

struct Game;

void sound_update(Game& g);
void sound_frame_end(Game& g);
void speaker_off(Game& g);
void set_tone(Game& g, uint16_t hz);
void play_crash(Game& g);
// The noise of a hit by incoming fire.
void play_hit(Game& g);

}  // namespace vex
