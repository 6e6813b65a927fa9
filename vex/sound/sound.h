// Sound effects on the PC speaker: the engine, the warnings, the weapons and the explosions.
//
// The speaker plays one square-wave tone at a time (or is silent). The sound update runs twice
// a frame and leaves the tone of the first matching rule sounding until the next update; the
// noise bursts are played by waiting, and hold the frame up while they play.
#pragma once

#include <cstdint>

#include "vex/sound/sound_state.h"
#include "vex/sound/speaker.h"

namespace vex {

struct Game;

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
// At every new game: every effect as at the program's start (no siren, whistle or lock beeps
// part-way, no burst pending), so the new mission sounds as a first one does.
void sound_reset(Game& g);

}  // namespace vex
