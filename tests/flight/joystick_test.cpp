#include <gtest/gtest.h>

#include "tests/flight/flight_fixture.h"
#include "vex/flight/controls.h"
#include "vex/flight/joystick.h"

namespace vex {
namespace {

struct Joystick : ::testing::Test {
  test::FlightGame t;
  void SetUp() override { controls_reset(t.g()); }
  JoystickState& j() { return t.s().joystick; }
  uint8_t key(uint8_t k) { return t.s().keyboard.key_state[k]; }
  void stick(int x, int y) { t.m().set_stick(static_cast<uint8_t>(x), static_cast<uint8_t>(y)); }
  void to_keys() { joystick_to_keys(t.g()); }
};

TEST_F(Joystick, TheMeasurementCountsEachAxisExactly) {
  for (int x : {0, 1, 127, 128, 254}) {
    stick(x, 254 - x);
    read_stick(t.g());
    EXPECT_EQ(j().stick_count[0], x);
    EXPECT_EQ(j().stick_count[1], 254 - x);
    EXPECT_EQ(j().stick_count[2], 255);  // stick two is not attached
    EXPECT_EQ(j().stick_count[3], 255);
    EXPECT_EQ(j().stick_buttons & 0xF0, 0xF0);  // no button pressed
  }
  t.m().set_stick_button(2, true);
  read_stick(t.g());
  EXPECT_EQ(j().stick_buttons & 0xF0, 0xD0);  // bit 5 reads 0 while held
}

TEST_F(Joystick, CalibrationTakesThePresentPositionAsTheCentre) {
  // Enabling with no stick, with the stick centred, and held fully to either side: the
  // limits, and the direction a centred stick then reads.
  struct Case {
    bool attached;
    int x;
    int low, high;
    uint8_t centred_reads;
  } cases[] = {
      {false, 0, 235, 255, 0},  // no stick: centred for ever
      {true, 128, 108, 148, 0},
      {true, 1, 0, 21, kStickRight},  // held left: the middle reads as right
      {true, 254, 234, 255, kStickLeft},
  };
  for (const Case& c : cases) {
    if (c.attached) {
      stick(c.x, 128);
    } else {
      t.m().detach_stick();
    }
    enable_joystick(t.g());
    EXPECT_EQ(j().joystick_enabled, 0xFF);
    EXPECT_EQ(j().stick_low[0], c.low) << c.x;
    EXPECT_EQ(j().stick_high[0], c.high) << c.x;
    if (c.attached) stick(128, 128);
    EXPECT_EQ(stick_directions(t.g()), c.centred_reads) << c.x;
  }
  // With no stick every axis reads 255 whatever happens, so no key is ever pressed.
  t.m().detach_stick();
  enable_joystick(t.g());
  for (int frame = 0; frame < 5; ++frame) to_keys();
  for (uint8_t k : {kKeyZ, kKeyX, kKeyApostrophe, kKeySlash, kKeySpace}) EXPECT_EQ(key(k), 0);
}

TEST_F(Joystick, DirectionsBeyondTheDeadZone) {
  stick(128, 128);
  calibrate_stick(t.g());
  struct Case {
    int x, y;
    uint8_t d;
  } cases[] = {
      {128, 128, 0},
      {108, 148, 0},
      {107, 128, kStickLeft},
      {149, 128, kStickRight},
      {128, 107, kStickForward},
      {128, 149, kStickBack},
      {1, 254, kStickLeft | kStickBack},
  };
  for (const Case& c : cases) {
    stick(c.x, c.y);
    EXPECT_EQ(stick_directions(t.g()), c.d) << c.x << "," << c.y;
  }
  t.m().set_stick_button(1, true);  // the first button is not used
  EXPECT_EQ(stick_directions(t.g()) & kStickFire, 0);
  t.m().set_stick_button(2, true);
  EXPECT_EQ(stick_directions(t.g()) & kStickFire, kStickFire);
}

TEST_F(Joystick, PositionsBecomeKeysOnlyWhenTheyChange) {
  stick(128, 128);
  enable_joystick(t.g());
  // After a new game the first reading writes the keys, even for a centred stick.
  t.s().keyboard.key_state[kKeyZ] = 0xFF;
  to_keys();
  EXPECT_EQ(key(kKeyZ), 0);
  // Held still, the stick leaves the real keys alone.
  t.s().keyboard.key_state[kKeyX] = 0xFF;
  t.s().keyboard.key_state[kKeySlash] = 0xFF;
  to_keys();
  EXPECT_EQ(key(kKeyX), 0xFF);
  EXPECT_EQ(key(kKeySlash), 0xFF);
  t.s().keyboard.key_state[kKeyX] = 0;
  t.s().keyboard.key_state[kKeySlash] = 0;
  // Left, then straight to the right within one frame: Z up and X down in one call.
  stick(1, 1);
  to_keys();
  EXPECT_EQ(key(kKeyZ), 0xFF);
  EXPECT_EQ(key(kKeyApostrophe), 0xFF);  // forward: nose down
  stick(254, 254);
  to_keys();
  EXPECT_EQ(key(kKeyZ), 0);
  EXPECT_EQ(key(kKeyX), 0xFF);
  EXPECT_EQ(key(kKeyApostrophe), 0);
  EXPECT_EQ(key(kKeySlash), 0xFF);  // back: nose up
  stick(128, 128);
  to_keys();
  for (uint8_t k : {kKeyZ, kKeyX, kKeyApostrophe, kKeySlash}) EXPECT_EQ(key(k), 0);
  // A new game forgets the positions: the next reading writes the keys again.
  t.s().keyboard.key_state[kKeyZ] = 0xFF;
  joystick_clear_states(t.g());
  to_keys();
  EXPECT_EQ(key(kKeyZ), 0);
}

TEST_F(Joystick, HoldingTheButtonFiresOneBurstPerPress) {
  stick(128, 128);
  enable_joystick(t.g());
  const int rounds = t.a().cannon_rounds;
  t.m().set_stick_button(2, true);
  for (int frame = 0; frame < 10; ++frame) map_controls(t.g());
  EXPECT_EQ(key(kKeySpace), 0xFF);
  EXPECT_EQ(t.a().cannon_rounds, rounds - 8);
  t.m().set_stick_button(2, false);
  map_controls(t.g());
  EXPECT_EQ(key(kKeySpace), 0);
  t.m().set_stick_button(2, true);
  map_controls(t.g());
  EXPECT_EQ(t.a().cannon_rounds, rounds - 16);
}

TEST_F(Joystick, TheStickIsNotReadOffOrWhileADemoReplays) {
  stick(1, 128);
  map_controls(t.g());  // off: nothing measured
  EXPECT_EQ(j().stick_count[0], 0);
  EXPECT_EQ(key(kKeyZ), 0);
  stick(128, 128);
  enable_joystick(t.g());
  stick(1, 128);
  t.s().demo.demo_replaying = 0xFF;
  map_controls(t.g());
  EXPECT_EQ(j().stick_count[0], 128);
  t.s().demo.demo_replaying = 0;
  map_controls(t.g());
  EXPECT_EQ(j().stick_count[0], 1);
  EXPECT_EQ(key(kKeyZ), 0xFF);
}

}  // namespace
}  // namespace vex
