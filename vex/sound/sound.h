// Sound effects on the speaker.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct SoundState {
  uint8_t sound_muted = 0;    // 1 while muted (key S); 0 at each new game
  uint8_t sound_request = 0;  // count of pending short noise bursts
};

void sound_update(Game& g);
void sound_frame_end(Game& g);
void speaker_off(Game& g);
void set_tone(Game& g, uint16_t hz);
void play_crash(Game& g);
// The noise of a hit by incoming fire.
void play_hit(Game& g);

}  // namespace vex
