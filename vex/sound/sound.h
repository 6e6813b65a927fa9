// Sound effects on the PC speaker: the engine, the warnings, the weapons and the explosions.
//
// The speaker plays one square-wave tone at a time (or is silent). The sound update runs twice
// a frame and leaves the tone of the first matching rule sounding until the next update; the
// noise bursts are played by waiting, and hold the frame up while they play.
#pragma once

#include <cstdint>

#include "vex/sound/speaker.h"

namespace vex {

struct Game;

struct SoundState {
  uint8_t sound_muted = 0;           // 1 while muted (key S); 0 at each new game
  uint8_t sound_request = 0;         // pending short noise bursts (cannon 8, incoming fire 16)
  uint16_t siren_frequency = 300;    // missile-alert tone, 300..390 Hz; 300 while no alert
  uint16_t whistle_frequency = 900;  // falling-bomb tone; 900 while no bomb falls
  uint8_t lock_beeps = 5;            // remaining calls of the lock beep; 5 while not locked
  uint8_t lock_beep_phase = 0;       // 1: the next lock-beep call sounds
  uint8_t slow_warble_phase = 0;     // 1: the next stall-warning call sounds
  uint16_t noise_seed = 0;           // noise generator state, 0 at the start of every burst
};

// The tone of the J key's beep (and of the lock beep and "TOO FAST").
constexpr uint16_t kBeepHz = 2000;

// Frame steps 4 and 10: the rule list (mute, siren, whistle, bursts, lock beeps, too fast,
// too slow, engine).
void sound_update(Game& g);
// Frame step 17: the bomb-impact explosion.
void sound_frame_end(Game& g);
// The incoming-fire hit and the crash before the debriefing; both sound even while muted.
void play_hit(Game& g);
void play_crash(Game& g);

}  // namespace vex
