#include "vex/sound/sound.h"

#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/sound/speaker.h"

namespace vex {

namespace {

constexpr uint16_t kSirenLowHz = 300, kSirenTopHz = 400, kSirenStepHz = 10;
constexpr uint16_t kWhistleStartHz = 900, kWhistleStepHz = 10;
constexpr uint8_t kLockBeepCalls = 5;
constexpr uint16_t kStallWarbleHz = 1000;
constexpr uint8_t kImpactExplosionStep = 2;  // the impact delay at which the bomb explodes

// On the PC the work that followed each sound update (the SAM sites, missiles, tanks and the
// flight model after the first; the fighters, the scenery and the view after the second) took
// a good part of the frame, and whatever the update set sounded at least that long. A modern
// processor does that work in no time, so each update is followed by this much time; the
// frame's padding takes up the rest of its 125 ms. Without it the tone of the first update of a
// frame would never be heard: no stall warble, only every other step of the siren.
constexpr uint64_t kUpdateWorkUs = 20000;

bool alert(const Game& g, MessageId m) { return g.s.messages.timer[m] != 0; }

void update_rules(Game& g) {
  SoundState& s = g.s.sound;
  // 1: muted.
  if (s.sound_muted) return speaker_off(g);
  // 2: the missile-alert siren, 310, 320, ... 390, 300, ...
  if (alert(g, kMsgMissileAlert)) {
    s.siren_frequency = static_cast<uint16_t>(s.siren_frequency + kSirenStepHz);
    if (s.siren_frequency == kSirenTopHz) s.siren_frequency = kSirenLowHz;
    return set_tone(g, s.siren_frequency);
  }
  s.siren_frequency = kSirenLowHz;
  // 3: a falling bomb's whistle, from 890 Hz down.
  if (g.s.controls.latches.bomb_timer >= 2) {
    s.whistle_frequency = static_cast<uint16_t>(s.whistle_frequency - kWhistleStepHz);
    return set_tone(g, s.whistle_frequency);
  }
  s.whistle_frequency = kWhistleStartHz;
  // 4: a short noise burst (the cannon, incoming fire).
  if (s.sound_request != 0) {
    noise_count(g, 256, 4096, 250);
    --s.sound_request;
    return;
  }
  // 5: the lock beeps: off, 2000 Hz, off, 2000 Hz, off.
  if (g.s.radar_map.lock_countdown == kLocked) {
    if (s.lock_beeps != 0) {
      --s.lock_beeps;
      if (s.lock_beep_phase == 1) {
        s.lock_beep_phase = 0;
        return set_tone(g, kBeepHz);
      }
      s.lock_beep_phase = 1;
      return speaker_off(g);
    }
  } else {
    s.lock_beeps = kLockBeepCalls;
  }
  // 6: too fast wins over too slow.
  s.lock_beep_phase = 0;
  if (alert(g, kMsgTooFast)) return set_tone(g, kBeepHz);
  // 7: the stall warble, sounding on every other call.
  speaker_off(g);
  if (alert(g, kMsgTooSlow)) {
    if (s.slow_warble_phase == 1) {
      s.slow_warble_phase = 0;
      set_tone(g, kStallWarbleHz);
    } else {
      s.slow_warble_phase = 1;
    }
    return;
  }
  // 8: the engine, 19 Hz closed to 50 Hz at full throttle.
  start_engine_tone(g, static_cast<uint16_t>(19 + (g.s.aircraft.throttle >> 3)));
}

}  // namespace

void sound_update(Game& g) {
  update_rules(g);
  g.m->wait_us(kUpdateWorkUs);
}

void sound_frame_end(Game& g) {
  if (g.s.sound.sound_muted) return speaker_off(g);
  if (g.s.weapons.impact_delay == kImpactExplosionStep) {
    // Twelve bursts of one tick each, rising: the frame waits about two thirds of a second.
    for (uint16_t k = 0; k < 12; ++k)
      noise_ticks(g, static_cast<uint16_t>(276 + 20 * k), static_cast<uint16_t>(1020 + 20 * k), 1);
    g.s.controls.latches.bomb_timer = 1;
  }
}

void play_hit(Game& g) { noise_ticks(g, 256, 4096, 2); }

void play_crash(Game& g) {
  for (uint16_t k = 0; k < 20; ++k) noise_ticks(g, 256, static_cast<uint16_t>(4096 - 100 * k), 2);
}

// Member by member, so the record's padding (saved with the state) is never copied from a
// temporary.
void sound_reset(Game& g) {
  SoundState& s = g.s.sound;
  const SoundState fresh;
  s.sound_muted = fresh.sound_muted;
  s.sound_request = fresh.sound_request;
  s.siren_frequency = fresh.siren_frequency;
  s.whistle_frequency = fresh.whistle_frequency;
  s.lock_beeps = fresh.lock_beeps;
  s.lock_beep_phase = fresh.lock_beep_phase;
  s.slow_warble_phase = fresh.slow_warble_phase;
  s.noise_seed = fresh.noise_seed;
}

}  // namespace vex
