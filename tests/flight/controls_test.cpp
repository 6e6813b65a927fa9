/*
 * These tests drive the flight controls one frame at a time: they write key states straight into
 * the game's keyboard table, call map_controls, and check what it left in the aircraft and control
 * state. Work that belongs to other parts of the game, such as taking a cannon request or ending a
 * bomb's fall, is done by hand between frames. Much of what is checked is the difference between
 * keys that act on every frame they are held and keys that act once per press, which need a frame
 * with the key up before they act again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/flight/flight_fixture.h"

#include "vex/flight/controls.h"
#include "vex/game.h"

namespace vex {
namespace {

// GoogleTest builds a new fixture for each test, so no key, latch or mode carries over from one
// test to the next. Within a test a held key stays down through later frames until release is
// called.
struct Controls : ::testing::Test {
  test::FlightGame t;
  void SetUp() override { controls_reset(t.g()); }
  void hold(uint8_t key) { t.s().keyboard.key_state[key] = 0xFF; }
  void release(uint8_t key) { t.s().keyboard.key_state[key] = 0; }
  void frame() { map_controls(t.g()); }
  // One press and release of a key, a frame each.
  void tap(uint8_t key) {
    // The second frame matters: it lets map_controls see the key up and clear its latch, so that a
    // following press counts as new. Other keys still held get both frames too.
    hold(key);
    frame();
    release(key);
    frame();
  }
  OwnAircraft& a() { return t.a(); }
  ControlState& c() { return t.s().controls; }
};

// ---- Elevator -------------------------------------------------------------------------------

TEST_F(Controls, HoldingNoseUpStartsFromTheTrimClimbsByTwoAndReturnsToTrim) {
  a().speed_band = 0;  // trim (10 - 0) * 4 = 40
  hold(kKeySlash);
  std::vector<int> seen;
  // Frame 0 gives the trim of 40 and each later frame adds 2, so frame 40 reaches the limit of
  // 120; the last four frames show that it holds.
  for (int i = 0; i < 45; ++i) {
    frame();
    seen.push_back(a().elevator);
  }
  EXPECT_EQ(seen[0], 40);  // the trim overwrites the first step
  EXPECT_EQ(seen[1], 42);
  EXPECT_EQ(seen[40], 120);
  EXPECT_EQ(seen[44], 120);
  release(kKeySlash);
  frame();
  EXPECT_EQ(a().elevator, 40);
  frame();
  EXPECT_EQ(a().elevator, 40);
}

TEST_F(Controls, NoseDownStepsByOneToMinus120AndSlowMachinesDouble) {
  a().speed_band = 10;  // trim 0
  hold(kKeyApostrophe);
  frame();
  EXPECT_EQ(a().elevator, 0);
  frame();
  EXPECT_EQ(a().elevator, -1);
  // From -1 the limit is 119 steps away, so 200 frames run well past it.
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_EQ(a().elevator, -120);

  // On a slow machine the steps double, to 4 up and 2 down. The frame after the release goes back
  // to the trim of 0, the first frame with the new key sets the trim again, and only the second
  // one steps, giving 4.
  t.s().timer.slow_machine = 0xFF;
  release(kKeyApostrophe);
  frame();
  hold(kKeySlash);
  frame();
  frame();
  EXPECT_EQ(a().elevator, 4);
  EXPECT_EQ(c().elevator_up_rate, 4);
  EXPECT_EQ(c().elevator_down_rate, 2);
}

TEST_F(Controls, ElevatorTrimBySpeedFlapsAndNozzles) {
  struct Case {
    uint16_t band;
    uint8_t flaps, nozzle;
    int8_t trim;
  };
  // The trims follow (10 - band) * 2, doubled with flaps out, doubled again unless the nozzles are
  // at 45, and rounded down to a multiple of 4; at nozzle 90 the trim is 0. Band 11 at nozzle 45
  // gives -2, which becomes -4.
  const Case cases[] = {
      {0, 0, 0, 40},      {0, 0xFF, 0, 80}, {0, 0, 45, 20},    {0, 0xFF, 45, 40}, {6, 0, 0, 16},
      {12, 0, 0, -8},     {11, 0, 45, -4},  {13, 0, 45, -8},  // -6 rounds down to -8
      {15, 0xFF, 0, -40}, {3, 0, 90, 0},    {15, 0xFF, 90, 0},
  };
  for (const Case& k : cases) {
    // Each case needs its own game: with the key already down from the case before, the frame
    // would step the elevator instead of trimming it.
    test::FlightGame g;
    controls_reset(g.g());
    g.a().speed_band = k.band;
    g.a().flaps = k.flaps;
    g.a().nozzle_angle = k.nozzle;
    // 77 is none of the expected trims, so a match proves that the frame overwrote it.
    g.a().elevator = 77;
    g.s().keyboard.key_state[kKeyApostrophe] = 0xFF;
    map_controls(g.g());
    EXPECT_EQ(g.a().elevator, k.trim)
        << "band " << k.band << " flaps " << int(k.flaps) << " nozzle " << int(k.nozzle);
  }
}

TEST_F(Controls, SwitchingElevatorKeysRetrims) {
  a().speed_band = 10;
  hold(kKeySlash);
  for (int i = 0; i < 5; ++i) frame();
  // One frame for the trim of 0, then four steps of 2.
  EXPECT_EQ(a().elevator, 8);
  release(kKeySlash);
  hold(kKeyApostrophe);
  frame();
  EXPECT_EQ(a().elevator, 0);
  // The "Up" here names the key, not the nose: this is the key that pushes the nose down.
  EXPECT_EQ(c().elevator_keys, kElevatorKeyUp);
}

// ---- Aileron, rudder, throttle ------------------------------------------------------------

TEST_F(Controls, AileronStepsLimitsAndCentres) {
  hold(kKeyZ);
  // The aileron has no trim frame: it moves by 4 from the first frame and reaches 60 on the
  // fifteenth.
  for (int i = 1; i <= 17; ++i) {
    frame();
    EXPECT_EQ(a().aileron, i <= 15 ? 4 * i : 60);
  }
  hold(kKeyX);  // both held: Z wins
  frame();
  EXPECT_EQ(a().aileron, 60);
  release(kKeyZ);
  // With X still down the aileron steps back from where it was; it jumps to the centre only when
  // neither key is held.
  frame();
  EXPECT_EQ(a().aileron, 56);
  release(kKeyX);
  frame();
  EXPECT_EQ(a().aileron, 0);
  hold(kKeyX);
  for (int i = 1; i <= 17; ++i) {
    frame();
    EXPECT_EQ(a().aileron, i <= 15 ? -4 * i : -60);
  }
}

TEST_F(Controls, RudderStopsOneStepPast120) {
  hold(kKeyPeriod);
  // Steps of 2 take 61 frames to reach 122: at 120 one more step is still made, unlike the
  // elevator, which stops at 120.
  for (int i = 0; i < 70; ++i) frame();
  EXPECT_EQ(a().rudder, 122);
  release(kKeyPeriod);
  frame();
  EXPECT_EQ(a().rudder, 0);
  hold(kKeyComma);
  frame();
  EXPECT_EQ(a().rudder, -2);
  for (int i = 0; i < 70; ++i) frame();
  EXPECT_EQ(a().rudder, -122);
}

TEST_F(Controls, ThrottleStepsFlagTheGaugeAndStay) {
  hold(kKeyP);
  for (int i = 0; i < 70; ++i) frame();
  EXPECT_EQ(a().throttle, 248);
  // Cleared because the climb to full throttle has already set the gauge's bit.
  a().panel_dirty = 0;
  frame();
  EXPECT_EQ(a().panel_dirty, 0);  // at full: no change, no redraw
  release(kKeyP);
  frame();
  EXPECT_EQ(a().throttle, 248);
  hold(kKeyO);
  frame();
  EXPECT_EQ(a().throttle, 244);
  EXPECT_EQ(a().panel_dirty, 0x20);
  for (int i = 0; i < 70; ++i) frame();
  EXPECT_EQ(a().throttle, 0);
}

// ---- Toggles and level keys -----------------------------------------------------------------

TEST_F(Controls, TogglesActOncePerPress) {
  // The member pointer lets one loop check four different fields. The flaps switch on as 0xFF, the
  // others as 1, and each has its own bit in panel_dirty.
  struct Case {
    uint8_t key;
    uint8_t OwnAircraft::*field;
    uint8_t on, bit;
  };
  const Case cases[] = {{kKeyU, &OwnAircraft::gear_up, 1, 0x02},
                        {kKeyF, &OwnAircraft::flaps, 0xFF, 0x04},
                        {kKeyB, &OwnAircraft::brakes, 1, 0x08},
                        {kKey1, &OwnAircraft::stores_page, 1, 0x80}};
  for (const Case& k : cases) {
    a().panel_dirty = 0;
    hold(k.key);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(a().*k.field, k.on) << int(k.key);
    EXPECT_EQ(a().panel_dirty, k.bit) << int(k.key);
    release(k.key);
    frame();
    tap(k.key);
    EXPECT_EQ(a().*k.field, 0) << int(k.key);
  }
}

TEST_F(Controls, NozzleKeysSetAndAlwaysFlagTheIndicator) {
  struct Case {
    std::vector<uint8_t> keys;
    uint8_t from, angle;
  };
  // When several are held, key 5 wins over 4 and 4 over 3. The case from 45 to 45 shows that the
  // indicator is flagged even when the angle stays the same.
  const Case cases[] = {{{kKey3}, 0, 90}, {{kKey4}, 0, 45},        {{kKey4}, 45, 45},
                        {{kKey5}, 90, 0}, {{kKey3, kKey4}, 0, 45}, {{kKey3, kKey4, kKey5}, 45, 0}};
  for (const Case& k : cases) {
    a().nozzle_angle = k.from;
    a().panel_dirty = 0;
    for (uint8_t key : k.keys) hold(key);
    frame();
    // No frame runs after the release, yet the next case may use the same key again: these keys
    // have no latch.
    for (uint8_t key : k.keys) release(key);
    EXPECT_EQ(a().nozzle_angle, k.angle);
    EXPECT_EQ(a().panel_dirty, 0x10);
  }
  a().panel_dirty = 0;
  frame();
  EXPECT_EQ(a().panel_dirty, 0);
}

// ---- Fire -------------------------------------------------------------------------------

// The gun per load, with the panel update's rule that a remaining 8 rounds reads as 0.
int bursts_per_load(uint8_t rounds) {
  test::FlightGame t;
  controls_reset(t.g());
  t.a().cannon_rounds = rounds;
  int bursts = 0;
  for (int i = 0; i < 100; ++i) {
    t.s().keyboard.key_state[kKeySpace] = 0xFF;
    map_controls(t.g());
    if (t.a().cannon_request) ++bursts;
    // Taken here in place of the gun; left set, it would count a burst in every later pass.
    t.a().cannon_request = 0;
    if (t.a().cannon_rounds == 8) t.a().cannon_rounds = 0;  // the panel update
    t.s().keyboard.key_state[kKeySpace] = 0;
    map_controls(t.g());
  }
  return bursts;
}

TEST(Gun, BurstsPerLoad) {
  // A burst takes 8 rounds. From 240, 29 bursts leave 8, which becomes 0; from 248 it takes 30.
  // From 254 the count never meets 8: 31 bursts leave 6, too few for another.
  EXPECT_EQ(bursts_per_load(240), 29);
  EXPECT_EQ(bursts_per_load(248), 30);
  EXPECT_EQ(bursts_per_load(254), 31);
}

TEST_F(Controls, GunFiresOncePerPressOrTracer) {
  hold(kKeySpace);
  frame();
  EXPECT_EQ(a().cannon_request, 1);
  EXPECT_EQ(a().cannon_rounds, 232);
  EXPECT_EQ(c().latches.stores_changed, 1);
  a().cannon_request = 0;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(a().cannon_rounds, 232);  // held: no second burst
  a().fire_latch = 0;                 // the tracer has run its course
  frame();
  EXPECT_EQ(a().cannon_rounds, 224);
  // Out of rounds: no burst, but the latch is still taken.
  a().cannon_rounds = 6;
  a().cannon_request = 0;
  a().fire_latch = 0;
  frame();
  EXPECT_EQ(a().cannon_rounds, 6);
  EXPECT_EQ(a().cannon_request, 0);
  EXPECT_EQ(a().fire_latch, 1);
  release(kKeySpace);
  frame();
  EXPECT_EQ(a().fire_latch, 0);
}

TEST_F(Controls, BombsGoWhenTheyCanWhileSpaceIsHeld) {
  c().modes.bomb_mode = 1;
  a().altitude = 64;  // standing on the ground: no release
  hold(kKeySpace);
  frame();
  EXPECT_EQ(a().bombs, 3);
  // A refused release does not take the latch, so the key still held drops the bomb on the first
  // frame that allows it.
  EXPECT_EQ(a().fire_latch, 0);
  a().altitude = 2000;
  frame();
  EXPECT_EQ(a().bombs, 2);
  EXPECT_EQ(c().latches.bomb_timer, 24);
  EXPECT_EQ(c().latches.stores_changed, 1);
  EXPECT_EQ(a().fire_latch, 1);
  // This clears the latch of the first bomb, so that only the running bomb_timer can hold back the
  // second.
  release(kKeySpace);
  frame();
  hold(kKeySpace);
  frame();
  EXPECT_EQ(a().bombs, 2);  // the bomb is still falling: held, waiting
  EXPECT_EQ(a().fire_latch, 0);
  c().latches.bomb_timer = 0;
  frame();
  EXPECT_EQ(a().bombs, 1);
  EXPECT_EQ(a().cannon_rounds, 240);  // the gun is not fired in bomb mode
}

TEST_F(Controls, AnArmedMissileFiresWhenNoneIsInFlight) {
  c().latches.missile_armed = 1;
  // A missile still in flight makes the armed one wait; meanwhile space neither takes the latch
  // nor falls back to the gun.
  t.s().weapons.missile_flight = 100;
  t.s().radar_map.lock_countdown = kLocked;
  hold(kKeySpace);
  frame();
  EXPECT_EQ(a().missiles, 2);
  EXPECT_EQ(a().fire_latch, 0);
  EXPECT_EQ(a().cannon_rounds, 240);
  t.s().weapons.missile_flight = 0;
  frame();
  EXPECT_EQ(a().missiles, 1);
  // The launch uses up the arming, so the next missile has to be armed again.
  EXPECT_EQ(c().latches.missile_armed, 0);
  EXPECT_EQ(t.s().ground_fire.launch_step, 1);
  EXPECT_EQ(t.s().radar_map.lock_countdown, 10);
  EXPECT_EQ(c().latches.stores_changed, 1);
  EXPECT_EQ(a().fire_latch, 1);
}

// ---- Weapon modes and requests --------------------------------------------------------------

TEST_F(Controls, KeyNineNeedsALockAndAMissile) {
  c().modes.bomb_mode = 1;
  c().modes.site_steering = 1;
  // Key 9 stays down through all three parts: it is tried on each frame and works once there is
  // both a lock and a missile. A refusal leaves the other modes alone.
  hold(kKey9);
  frame();  // no lock
  EXPECT_EQ(c().latches.missile_armed, 0);
  EXPECT_EQ(c().modes.bomb_mode, 1);

  t.s().radar_map.lock_countdown = kLocked;
  a().missiles = 0;
  frame();
  EXPECT_EQ(c().latches.missile_armed, 0);
  EXPECT_EQ(c().modes.bomb_mode, 1);

  a().missiles = 1;
  frame();
  EXPECT_EQ(c().latches.missile_armed, 1);
  EXPECT_EQ(c().modes.bomb_mode, 0);
  EXPECT_EQ(c().modes.site_steering, 0);
}

TEST_F(Controls, KeyZeroWaitsForTheFallingBomb) {
  c().modes = {1, 1, 1};
  c().latches.bomb_timer = 5;
  // Held throughout, the key takes effect on the first frame after the timer is cleared, without a
  // new press.
  hold(kKey0);
  frame();
  EXPECT_EQ(c().modes.bomb_mode, 1);
  EXPECT_EQ(c().modes.bomb_aim_shown, 1);
  c().latches.bomb_timer = 0;
  frame();
  EXPECT_EQ(c().modes.bomb_mode, 0);
  EXPECT_EQ(c().modes.bomb_aim_shown, 0);
  EXPECT_EQ(c().modes.site_steering, 0);
}

TEST_F(Controls, KeysSevenAndEight) {
  tap(kKey7);
  EXPECT_EQ(c().modes.bomb_mode, 1);
  c().modes.site_steering = 1;
  hold(kKey8);
  frame();
  EXPECT_EQ(c().modes.bomb_mode, 0);
  EXPECT_EQ(c().modes.site_steering, 0);
  EXPECT_EQ(t.s().messages.timer[kMsgSelectGs], 15);
}

TEST_F(Controls, RequestsEdgesAndTheSiteSelector) {
  hold(kKeyC);
  frame();
  EXPECT_EQ(c().latches.chaff_request, 1);
  c().latches.chaff_request = 0;  // taken by the dispenser
  frame();
  EXPECT_EQ(c().latches.chaff_request, 0);  // once per press
  tap(kKeyI);
  EXPECT_EQ(c().latches.flare_request, 1);

  hold(kKeyApostrophe);
  frame();
  frame();
  // The edge outlasts the frame that set it: it stays until its user clears it, and a held key
  // does not set it again.
  EXPECT_EQ(c().latches.edge_up, 1);
  c().latches.edge_up = 0;
  frame();
  EXPECT_EQ(c().latches.edge_up, 0);
  tap(kKeyX);
  tap(kKeyZ);
  tap(kKeySlash);
  EXPECT_EQ(c().latches.edge_right, 1);
  EXPECT_EQ(c().latches.edge_left, 1);
  EXPECT_EQ(c().latches.edge_down, 1);

  EXPECT_EQ(c().site_selector, 10);
  tap(kKeyE);
  EXPECT_EQ(c().site_selector, 2);
  c().site_selector = 12;  // the site action has taken it
  hold(kKeyE);
  frame();
  EXPECT_EQ(c().site_selector, 2);
  // E is still down during this tap, also in the frame after Q is released, and does not take the
  // selector back to 2.
  tap(kKeyQ);
  EXPECT_EQ(c().site_selector, 0);
}

TEST_F(Controls, CtrlSTogglesTheSoundOncePerPress) {
  hold(kKeyCtrl);
  hold(kKeyS);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(t.s().sound.sound_muted, 1);
  // Only S has to come up for the next toggle; Ctrl stays held.
  release(kKeyS);
  frame();
  hold(kKeyS);
  frame();
  EXPECT_EQ(t.s().sound.sound_muted, 0);
}

// ---- Resets -----------------------------------------------------------------------------

TEST_F(Controls, ResetsClearTheirBlocks) {
  tap(kKeyE);
  hold(kKeyC);
  hold(kKeyS);
  frame();
  c().modes = {1, 1, 1};
  // Two of these timers are cleared by reset_weapon_modes and the third is kept, which shows that
  // it does not wipe the whole message table.
  t.s().messages.timer[kMsgOverGs] = 4;
  t.s().messages.timer[kMsgEnemyInSight] = 4;
  t.s().messages.timer[kMsgMiss] = 4;
  t.s().sound.sound_request = 8;

  reset_weapon_modes(t.g());
  EXPECT_EQ(c().modes.bomb_mode, 0);
  EXPECT_EQ(c().modes.site_steering, 0);
  EXPECT_EQ(c().modes.bomb_aim_shown, 0);
  EXPECT_EQ(t.s().messages.timer[kMsgOverGs], 0);
  EXPECT_EQ(t.s().messages.timer[kMsgEnemyInSight], 0);
  EXPECT_EQ(t.s().messages.timer[kMsgMiss], 4);
  EXPECT_EQ(t.s().sound.sound_request, 0);
  EXPECT_EQ(t.s().weapons.chaff_count, 9);
  EXPECT_EQ(t.s().weapons.flare_count, 9);
  EXPECT_EQ(c().latches.chaff_request, 1);  // not a weapon mode

  // The wider reset also clears requests, latches and the key table, so a key held across it reads
  // as up.
  controls_reset(t.g());
  EXPECT_EQ(c().latches.chaff_request, 0);
  EXPECT_EQ(c().latches.chaff_latch, 0);
  EXPECT_EQ(c().latches.sound_latch, 0);
  EXPECT_EQ(t.s().sound.sound_muted, 0);
  EXPECT_EQ(c().site_selector, 10);
  EXPECT_EQ(t.s().keyboard.key_state[kKeyC], 0);
}

}  // namespace
}  // namespace vex
