// The sound rules against the speaker as the machine sees it: every divisor and gate change
// with its time on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "tests/platform/machine/temp_dir.h"
#include "tests/sound/wav_measure.h"
#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/wav_write.h"
#include "vex/sound/sound.h"
#include "vex/sound/speaker.h"

namespace vex {
namespace {

// One speaker event as RecordingMachine logs it. Tests save the log's size before an action and
// read only the entries from there on, so that earlier sounds don't count. A changed divisor with
// the gate still on is a new pitch within the same burst; a gate going from off to on is the start
// of a burst.
struct Change {
  uint64_t us;
  uint16_t divisor;
  bool gate;
};

// Adds the log to the headless machine by overriding its speaker hook, so the sound code under
// test runs unchanged.
class RecordingMachine : public HeadlessMachine {
 public:
  RecordingMachine() : HeadlessMachine(MachineOptions{}) {}
  std::vector<Change> log;

 protected:
  void on_speaker_change(bool restart) override {
    // The base handler still runs first, so the machine's own handling of the change is kept and
    // the log is purely an addition.
    HeadlessMachine::on_speaker_change(restart);
    log.push_back({now_us(), speaker_divisor(), speaker_on()});
  }
};

// A fresh game wired to its own recording machine. The game keeps the address of the member m, so
// a SoundGame has to stay where it was built. Tests set fields through s() and then step the sound
// by hand; no game loop runs in between.
struct SoundGame {
  RecordingMachine m;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  SoundGame() { game->m = &m; }
  Game& g() { return *game; }
  GameState& s() { return game->s; }
  // One sound update; the tone it leaves (0 when the speaker is off).
  uint32_t update() {
    sound_update(*game);
    return m.tone_hz();
  }
  std::vector<uint32_t> updates(int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(update());
    return out;
  }
};

// The tone of set_tone(f) as the speaker plays it.
uint32_t tone(uint32_t hz) { return kPitHz / (kPitHz / hz); }

// Each case gets its own SoundGame and a single update, so no warble phase or lock count carries
// over and what is checked is the first call after the state is set.
TEST(SoundUpdate, FirstMatchingRuleWins) {
  struct Case {
    const char* name;
    void (*set)(GameState&);
    uint32_t want;
  };
  // Wants written as tone(f) allow for the divisor being a whole number: 2000 Hz gives divisor
  // 596, which plays as 2001. The engine's wants fit 19 plus an eighth of the throttle, rounded
  // down: 100 gives 19 + 12 = 31 and 248 gives 19 + 31 = 50.
  const Case cases[] = {
      {"engine, throttle closed", [](GameState&) {}, 19},
      {"engine, full throttle", [](GameState& s) { s.aircraft.throttle = 248; }, 50},
      {"engine, throttle 100", [](GameState& s) { s.aircraft.throttle = 100; }, 31},
      {"muted over everything",
       [](GameState& s) {
         s.sound.sound_muted = 1;
         s.messages.timer[kMsgMissileAlert] = 20;
         s.controls.latches.bomb_timer = 24;
       },
       0},
      {"siren over the whistle",
       [](GameState& s) {
         s.messages.timer[kMsgMissileAlert] = 20;
         s.controls.latches.bomb_timer = 24;
       },
       tone(310)},
      {"whistle over a lock",
       [](GameState& s) {
         // 2 is the lowest timer shown to whistle; the case with 1 below falls through to the
         // engine.
         s.controls.latches.bomb_timer = 2;
         s.radar_map.lock_countdown = kLocked;
       },
       tone(890)},
      {"no whistle at bomb_timer 1", [](GameState& s) { s.controls.latches.bomb_timer = 1; }, 19},
      {"the lock's first call is silent",
       [](GameState& s) { s.radar_map.lock_countdown = kLocked; }, 0},
      {"too fast over too slow",
       [](GameState& s) {
         s.messages.timer[kMsgTooFast] = 10;
         s.messages.timer[kMsgTooSlow] = 10;
       },
       tone(2000)},
      {"too slow: the warble's first call is silent",
       [](GameState& s) { s.messages.timer[kMsgTooSlow] = 10; }, 0},
  };
  for (const Case& c : cases) {
    SoundGame t;
    c.set(t.s());
    EXPECT_EQ(t.update(), c.want) << c.name;
  }
}

TEST(SoundUpdate, EngineToneAtTheEndsOfTheThrottle) {
  SoundGame t;
  EXPECT_EQ(t.update(), 19u);
  // 62799, which still fits the 16-bit divisor; 18 Hz would need 66287 and would not.
  EXPECT_EQ(t.m.speaker_divisor(), kPitHz / 19);
  t.s().aircraft.throttle = 248;
  EXPECT_EQ(t.update(), 50u);
  EXPECT_EQ(t.m.speaker_divisor(), kPitHz / 50);
}

TEST(SoundUpdate, MutingStopsTheEngineAtTheNextUpdate) {
  SoundGame t;
  EXPECT_EQ(t.update(), 19u);
  t.s().sound.sound_muted = 1;
  EXPECT_EQ(t.update(), 0u);
  EXPECT_FALSE(t.m.speaker_on());
  // The end of the frame must not switch the engine back on while muted.
  sound_frame_end(t.g());
  EXPECT_FALSE(t.m.speaker_on());
  t.s().sound.sound_muted = 0;
  EXPECT_EQ(t.update(), 19u);
}

// The siren steps before it sounds: from its rest at 300 the first call plays 310. After 390 it
// wraps to 300 instead of reaching 400, so the cycle is ten calls long.
TEST(SoundUpdate, SirenStepsThroughItsRangeAndRestsAt300) {
  SoundGame t;
  t.s().messages.timer[kMsgMissileAlert] = 20;
  const std::vector<uint32_t> want = {tone(310), tone(320), tone(330), tone(340),
                                      tone(350), tone(360), tone(370), tone(380),
                                      tone(390), tone(300), tone(310)};
  EXPECT_EQ(t.updates(11), want);
  t.s().messages.timer[kMsgMissileAlert] = 0;
  // The eleven calls left the siren at 310, so finding 300 after this update shows that a call
  // without the alert resets it.
  t.update();
  EXPECT_EQ(t.s().sound.siren_frequency, 300);
  t.s().messages.timer[kMsgMissileAlert] = 20;
  EXPECT_EQ(t.update(), tone(310));
}

// The whistle falls 10 Hz a call from 900. The two siren calls leave it at 870, so it goes on with
// 860 rather than dropping by the calls it missed.
TEST(SoundUpdate, AlertDuringABombsFallThenTheWhistleResumesWhereItWas) {
  SoundGame t;
  t.s().controls.latches.bomb_timer = 24;
  EXPECT_EQ(t.updates(3), (std::vector<uint32_t>{tone(890), tone(880), tone(870)}));
  t.s().messages.timer[kMsgMissileAlert] = 20;
  EXPECT_EQ(t.updates(2), (std::vector<uint32_t>{tone(310), tone(320)}));
  t.s().messages.timer[kMsgMissileAlert] = 0;
  EXPECT_EQ(t.updates(2), (std::vector<uint32_t>{tone(860), tone(850)}));
  // Once the bomb has landed the whistle is back at its start.
  t.s().controls.latches.bomb_timer = 0;
  t.update();
  EXPECT_EQ(t.s().sound.whistle_frequency, 900);
}

TEST(SoundUpdate, ALockGivesFiveAlternatingCallsThenTheNormalSound) {
  SoundGame t;
  t.s().radar_map.lock_countdown = kLocked;
  EXPECT_EQ(t.updates(7), (std::vector<uint32_t>{0, tone(2000), 0, tone(2000), 0, 19, 19}));
  // Held, the lock stays quiet; lost and gained again, it beeps again.
  t.s().radar_map.lock_countdown = 3;
  t.update();
  t.s().radar_map.lock_countdown = kLocked;
  EXPECT_EQ(t.updates(2), (std::vector<uint32_t>{0, tone(2000)}));
}

TEST(SoundUpdate, TooSlowWarblesOnEveryOtherCallAndTooFastHoldsItsTone) {
  SoundGame t;
  t.s().messages.timer[kMsgTooSlow] = 10;
  EXPECT_EQ(t.updates(4), (std::vector<uint32_t>{0, tone(1000), 0, tone(1000)}));
  // The too-slow timer is still set, so this also checks that the steady tone wins over a warble
  // already under way.
  t.s().messages.timer[kMsgTooFast] = 10;
  EXPECT_EQ(t.updates(3), (std::vector<uint32_t>{tone(2000), tone(2000), tone(2000)}));
}

TEST(SoundUpdate, EachUpdateIsFollowedByTheWorkOfTheStepsAfterIt) {
  SoundGame t;
  const uint64_t t0 = t.m.now_us();
  t.update();
  t.update();
  // 20 ms of virtual time for each of the two updates.
  EXPECT_EQ(t.m.now_us() - t0, 40000u);
}

// The length of the last burst and the divisors it played.
struct Burst {
  uint64_t us;
  std::vector<uint16_t> divisors;
};
// Collects from log index `from` on. Time runs from the first gate-on to the last gate-off and the
// divisors of all bursts are pooled, so `from` should be taken just before a single burst.
Burst last_burst(const RecordingMachine& m, size_t from) {
  Burst b{0, {}};
  uint64_t start = 0;
  for (size_t i = from; i < m.log.size(); ++i) {
    const Change& c = m.log[i];
    if (c.gate && b.divisors.empty()) start = c.us;
    if (c.gate) b.divisors.push_back(c.divisor);
    if (!c.gate && !b.divisors.empty()) b.us = c.us - start;
  }
  return b;
}

TEST(NoiseBursts, CannonBurstsAreTwentyMillisecondsOfTheSameNoise) {
  SoundGame t;
  t.s().sound.sound_request = 2;
  const size_t from = t.m.log.size();
  t.update();
  const Burst a = last_burst(t.m, from);
  // Each update plays one burst and uses up one request.
  EXPECT_EQ(t.s().sound.sound_request, 1);
  EXPECT_EQ(a.us, 250 * kNoisePassUs);
  ASSERT_EQ(a.divisors.size(), 251u);  // the start at the top of the range, then 250 passes
  EXPECT_EQ(a.divisors[0], kPitHz / 4096);
  std::set<uint16_t> distinct(a.divisors.begin(), a.divisors.end());
  EXPECT_GT(distinct.size(), 200u);
  for (uint16_t d : a.divisors) {
    // Divisors 291 to 4660, which are tones from 4096 down to 256 Hz.
    EXPECT_GE(d, kPitHz / 4096);
    EXPECT_LE(d, kPitHz / 256);
  }
  const size_t again = t.m.log.size();
  t.update();
  EXPECT_EQ(last_burst(t.m, again).divisors, a.divisors);  // the seed starts at 0 each time
  EXPECT_EQ(t.s().sound.sound_request, 0);
}

TEST(NoiseBursts, TickBurstLastsItsTicksAcrossTheLowWordsSignChange) {
  SoundGame t;
  // Just before the tick count passes 0x7FFF -> 0x8000.
  const uint64_t tick_us = 1000000ull * kBiosTickPeriodCounts / kPitHz;
  // Rounded up to the first whole microsecond at which the count is 0x8000; rounding down could
  // land just before the tick.
  const uint64_t boundary = (0x8000ull * kBiosTickPeriodCounts * 1000000 + kPitHz - 1) / kPitHz;
  t.m.advance(boundary - 2000);
  ASSERT_EQ(t.m.bios_ticks(), 0x7FFF);
  const uint64_t t0 = t.m.now_us();
  play_hit(t.g());
  // The count goes from 0x7FFF to 0x8001. As a signed 16-bit number it turns negative on the way,
  // and the burst must still end on time. The cast keeps the difference modulo 16 bits.
  EXPECT_EQ(static_cast<uint16_t>(t.m.bios_ticks() - 0x7FFF), 2);
  EXPECT_FALSE(t.m.speaker_on());
  const uint64_t took = t.m.now_us() - t0;
  EXPECT_GT(took, tick_us);  // one whole tick after the nearly spent first one
  // The 2 ms left of the first tick, one whole tick, and up to one noise pass.
  EXPECT_LE(took, tick_us + 2000 + kNoisePassUs);
}

TEST(NoiseBursts, HitsAndCrashesSoundWhileMuted) {
  SoundGame t;
  t.s().sound.sound_muted = 1;
  const uint64_t tick_us = 1000000ull * kBiosTickPeriodCounts / kPitHz;
  size_t from = t.m.log.size();
  play_hit(t.g());
  EXPECT_GT(last_burst(t.m, from).divisors.size(), 100u);
  from = t.m.log.size();
  const uint16_t ticks0 = t.m.bios_ticks();
  play_crash(t.g());
  // Twenty bursts of two ticks, one straight after the other.
  EXPECT_EQ(static_cast<uint16_t>(t.m.bios_ticks() - ticks0), 40);
  size_t starts = 0;
  // A start is a gate-on entry whose predecessor was off; retuning inside a burst doesn't count.
  for (size_t i = from; i < t.m.log.size(); ++i)
    if (t.m.log[i].gate && (i == 0 || !t.m.log[i - 1].gate)) ++starts;
  EXPECT_EQ(starts, 20u);
  EXPECT_FALSE(t.m.speaker_on());
  // 39 and not 40, because the first tick counted may already be partly spent.
  EXPECT_GT(t.m.now_us(), 39 * tick_us);
}

TEST(FrameEnd, BombImpactPlaysTwelveRisingBurstsOnceAndReleasesTheWhistle) {
  SoundGame t;
  t.s().controls.latches.bomb_timer = 3;
  t.s().weapons.impact_delay = 3;
  sound_frame_end(t.g());
  // With a delay of 3 the impact isn't due yet, so the timer is untouched.
  EXPECT_EQ(t.s().controls.latches.bomb_timer, 3);
  t.s().weapons.impact_delay = 2;
  const uint16_t ticks0 = t.m.bios_ticks();
  const size_t from = t.m.log.size();
  sound_frame_end(t.g());
  EXPECT_EQ(static_cast<uint16_t>(t.m.bios_ticks() - ticks0), 12);
  // 1 is a value at which the whistle no longer sounds, so later updates are free for other
  // sounds.
  EXPECT_EQ(t.s().controls.latches.bomb_timer, 1);
  // Each burst starts at its own top: 1020, 1040, ... 1240 Hz.
  std::vector<uint16_t> tops;
  for (size_t i = from; i < t.m.log.size(); ++i)
    if (t.m.log[i].gate && !t.m.log[i - 1].gate) tops.push_back(t.m.log[i].divisor);
  ASSERT_EQ(tops.size(), 12u);
  // Rising tones are falling divisors: 1169 for 1020 Hz down to 962 for 1240 Hz.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(tops[k], kPitHz / (1020 + 20 * k)) << k;
  // Muted, the explosion is silent and the whistle's timer is left alone.
  SoundGame m;
  m.s().sound.sound_muted = 1;
  m.s().weapons.impact_delay = 2;
  m.s().controls.latches.bomb_timer = 3;
  sound_frame_end(m.g());
  EXPECT_EQ(m.s().controls.latches.bomb_timer, 3);
  // The clock hasn't moved, so a muted impact doesn't wait out the twelve ticks either.
  EXPECT_EQ(m.m.now_us(), 0u);
}

class NoiseCapture : public test::InTempDir {};

TEST_F(NoiseCapture, CannonBurstInTheCaptureIsTwentyMillisecondsOfNoise) {
  SoundGame t;
  WavWriter wav;
  ASSERT_TRUE(wav.open("gun.wav"));
  t.m.capture_sound(&wav);
  t.m.advance(50000);
  t.s().sound.sound_request = 1;
  t.update();  // the burst, then 20 ms of silence
  t.m.advance(100000);
  // The capture is finished while the writer is still open, and the file is read back only after
  // close.
  t.m.finish_sound();
  ASSERT_TRUE(wav.close());
  const test::Wav w = test::read_wav("gun.wav");
  ASSERT_TRUE(w.ok);
  // 50 ms is 2400 samples at 48 kHz; the check stops 50 short, matching the tolerance on the start
  // below.
  EXPECT_EQ(test::peak(w, 0, 2350), 0);  // nothing before the burst
  const size_t begin = test::first_sound(w);
  EXPECT_NEAR(begin, 2400, 50);  // 50 ms in
  // From its start to its last edge: 20 ms less the half cycle under way at the end.
  const std::vector<size_t> c = test::crossings(w, begin, w.s.size());
  ASSERT_FALSE(c.empty());
  const size_t end = c.back();
  // The lowest noise tone, 256 Hz, has a half cycle of about 1.95 ms, so the last edge can come
  // that much before the burst's end.
  EXPECT_GT((end - begin) * 1000.0 / test::kWavRate, 18.0);
  EXPECT_LE((end - begin) * 1000.0 / test::kWavRate, 20.0);
  // Noise: half cycles of many lengths, not one tone.
  std::vector<size_t> h = test::half_cycles(test::crossings(w, begin, end));
  ASSERT_GT(h.size(), 20u);
  const auto [lo, hi] = std::minmax_element(h.begin(), h.end());
  // A steady tone would have half cycles of nearly equal length; the noise range spans a factor of
  // 16.
  EXPECT_GT(*hi, 4 * *lo);
  EXPECT_GT(std::set<size_t>(h.begin(), h.end()).size(), 10u);
}

}  // namespace
}  // namespace vex
