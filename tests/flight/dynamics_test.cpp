#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/flight/flight_fixture.h"
#include "vex/flight/aircraft.h"
#include "vex/game.h"
#include "vex/render/fixmath.h"

namespace vex {
namespace {

using test::FlightGame;

TEST(ResetFlight, StandsOnTheGroundAndKeepsStallAndHoverReverse) {
  FlightGame t;
  t.f() = {0, 0xFF, 0xFF, 0xFF, 0xFF, 1};
  t.a().speed = 0x1234;
  t.a().pitch = -40;
  t.a().heading = 0x4000;
  t.a().throttle = 100;
  t.s().controls.elevator_keys = kElevatorKeyDown;
  reset_flight(t.g());
  EXPECT_EQ(t.f().on_ground, 0xFF);
  EXPECT_EQ(t.f().inverted, 0);
  EXPECT_EQ(t.f().g_effect, 0);
  EXPECT_EQ(t.f().g_blackout, 0);
  EXPECT_EQ(t.f().hover_reverse, 0xFF);
  EXPECT_EQ(t.f().stalled, 1);
  EXPECT_EQ(t.a().speed, 0);
  EXPECT_EQ(t.a().pitch, 0);
  EXPECT_EQ(t.a().heading, 0);
  EXPECT_EQ(t.a().throttle, 0);
  EXPECT_EQ(t.s().controls.elevator_keys, 0);
}

// ---- On the ground -----------------------------------------------------------------------

TEST(GroundRoll, BrakesTakeFivePerFrameThenSnapToZeroBelowSix) {
  FlightGame t;
  t.a().speed = 14 << 8;
  t.a().brakes = 1;
  t.a().throttle = 200;
  t.a().elevator = 120;  // the pitch does not move below speed 15 on the ground
  const int expect[] = {9, 4, 0, 0};
  for (int e : expect) {
    t.step();
    EXPECT_EQ(t.speed_int(), e);
    EXPECT_EQ(t.a().pitch, 0);
    EXPECT_EQ(t.f().on_ground, 0xFF);
  }
}

TEST(GroundRoll, AccelerationByThrottleAndNozzles) {
  struct Case {
    uint8_t throttle, nozzle, brakes;
    uint16_t from;
    int delta;  // raw 8.8 per frame
  };
  const Case cases[] = {
      {80, 0, 0, 0x0800, 512},  // +2.0 from throttle 80
      {248, 0, 0, 0x0E00, 512},
      {80, 45, 0, 0x0800, 256},  // +1.0 at nozzle 45
      {79, 0, 0, 0x0800, 0},     // 31..79: no change
      {31, 0, 0, 0x0800, 0},
      {30, 0, 0, 0x0800, -32},  // idling: -0.125
      {0, 0, 0, 0x0600, -32},
      {0, 0, 0, 0x05FF, -0x0500},  // idling below 6: integer part to 0, fraction kept
      {80, 0, 0, 0x0200, 512},     // accelerating is not snapped
      {248, 0, 1, 0x0A00, -1280},  // the brakes win over the throttle
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.a().throttle = c.throttle;
    t.a().nozzle_angle = c.nozzle;
    t.a().brakes = c.brakes;
    t.a().speed = c.from;
    t.step();
    EXPECT_EQ(t.a().speed - c.from, c.delta)
        << "throttle " << int(c.throttle) << " from " << c.from;
  }
}

TEST(TakeOff, GroundRollUntilFifteenThenTheFlightLaw) {
  FlightGame t;
  t.a().throttle = 248;
  t.a().speed = 0x0C00;
  t.step();
  EXPECT_EQ(t.a().speed, 0x0E00);  // ground roll: +2.0
  t.step();
  EXPECT_EQ(t.a().speed, 0x1000);  // still the ground roll from 14
  t.step();
  EXPECT_EQ(t.a().speed, 0x1100);  // from 16 the flight law, at most +1.0 per frame
  EXPECT_EQ(t.f().on_ground, 0xFF);
}

TEST(TakeOff, PullingUpRaisesTheNoseOnlyPastTheTrim) {
  struct Case {
    int speed;
    int8_t elevator;
    int pitch;  // after one frame
  };
  const Case cases[] = {
      {16, 36, 0},                 // 36/4 + band 1 = 10: no change
      {16, 40, -1},                // 11: the nose rises by 1
      {32, 32, 0},                 // band 2: 8 + 2 = 10
      {32, 36, -1}, {14, 120, 0},  // below 15 on the ground nothing moves
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.a().speed = static_cast<uint16_t>(c.speed << 8);
    t.a().throttle = 248;
    t.a().elevator = c.elevator;
    t.step();
    EXPECT_EQ(t.a().pitch, c.pitch) << "speed " << c.speed << " elevator " << int(c.elevator);
  }
}

TEST(TakeOff, PullingUpAtSpeedLiftsOffAndClimbs) {
  FlightGame t;
  t.a().speed = 40 << 8;
  t.a().throttle = 248;
  t.a().elevator = 120;
  t.step();
  EXPECT_EQ(t.a().pitch, -12);  // limited rate; a pitch of -12 gives no climb yet
  EXPECT_EQ(t.a().altitude, 64);
  t.step();
  EXPECT_EQ(t.a().pitch, -24);
  EXPECT_EQ(t.a().altitude, 70);  // (42.0 / 2) * sin(768) = 396: 6.19 units
  EXPECT_EQ(t.f().on_ground, 0);
  uint16_t last = t.a().altitude;
  for (int i = 0; i < 10; ++i) {
    t.step();
    EXPECT_GT(t.a().altitude, last);
    last = t.a().altitude;
  }
}

// ---- Pitch -----------------------------------------------------------------------------------

TEST(Pitch, RateLimitsAndGEffects) {
  struct Case {
    int speed;
    int8_t elevator;
    uint8_t stalled, inverted;
    uint16_t skill;
    int pitch_change;
    uint8_t g_effect, g_blackout;
  };
  const Case cases[] = {
      // nose-up rates are limited to 12 (elevator >= 0) ...
      {200, 120, 0, 0, 1, -12, 0, 0},
      {200, 0, 1, 0xFF, 1, -12, 0, 0},  // stalled inverted: 0 + 12 + 50, limited
      // ... and to 24 with a negative elevator
      {200, -4, 1, 0xFF, 1, -24, 0, 0},
      // nose-down rates are not limited
      {200, -120, 0, 0, 1, 28, 0, 0},
      {0, -120, 1, 0, 1, 70, 0, 0},  // -30 + 0 - 40
      // black-out at 16 and more, red-out at -4 and less, only at ACE
      {200, 56, 0, 0, 2, -12, 0xFF, 0xFF},  // 14 + 12 - 10 = 16
      {200, 52, 0, 0, 2, -12, 0, 0},        // 15
      {200, 120, 0, 0, 0, -12, 0, 0},
      {200, 120, 0, 0, 1, -12, 0, 0},
      {96, 0, 0, 0, 2, 4, 0xFF, 0},  // band 6: -4
      {112, 0, 0, 0, 2, 3, 0, 0},    // band 7: -3
      {96, 0, 0, 0, 1, 4, 0, 0},
      // with a negative elevator the thresholds are 32 and -8
      {200, -4, 1, 0xFF, 2, -24, 0xFF, 0xFF},  // 61
      {112, -8, 0, 0, 2, 5, 0, 0},             // -2 + 7 - 10 = -5
      {64, -8, 0, 0, 2, 8, 0xFF, 0},           // -2 + 4 - 10 = -8
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(5000, c.speed);
    t.a().throttle = 248;
    t.a().pitch = 0;
    t.a().elevator = c.elevator;
    t.f().stalled = c.stalled;
    t.f().inverted = c.inverted;
    t.s().menu.skill_level = c.skill;
    t.step();
    EXPECT_EQ(t.a().pitch, c.pitch_change)
        << "speed " << c.speed << " elevator " << int(c.elevator);
    EXPECT_EQ(t.f().g_effect, c.g_effect) << "speed " << c.speed << " elevator " << int(c.elevator);
    EXPECT_EQ(t.f().g_blackout, c.g_blackout)
        << "speed " << c.speed << " elevator " << int(c.elevator);
  }
}

TEST(Pitch, TheGEffectLastsOneFrame) {
  FlightGame t;
  t.airborne(5000, 200);
  t.s().menu.skill_level = 2;
  t.a().elevator = 120;
  t.step();
  EXPECT_EQ(t.f().g_effect, 0xFF);
  t.a().elevator = 48;  // 12 + 12 - 10 = 14
  t.step();
  EXPECT_EQ(t.f().g_effect, 0);
  EXPECT_EQ(t.f().g_blackout, 0);
}

TEST(Pitch, BankWeakensTheElevator) {
  FlightGame t;
  t.airborne(5000, 200);
  t.a().elevator = 120;
  t.a().roll = 0x4000;  // on its side: cos = 0
  t.a().aileron = 0;
  t.step();
  EXPECT_EQ(t.a().pitch, 0);
}

TEST(Pitch, PullingThroughTheVerticalTurnsTheAircraftRound) {
  FlightGame t;
  t.airborne(5000, 100);
  t.a().pitch = -250;
  t.a().elevator = 120;  // 30 + 6 - 10 = 26, limited to 12: -262
  t.a().heading = 0x1000;
  t.step();
  EXPECT_EQ(t.a().pitch, -250);                          // -512 + 262
  EXPECT_EQ(static_cast<uint16_t>(t.a().roll), 0x8000);  // rolled 180 degrees
  // Turned 180 degrees; upside down the yaw step then adds 12 for the bank of roll_hi -128.
  EXPECT_EQ(t.a().heading, 0x9000 + 12);
  EXPECT_EQ(t.f().inverted, 0xFF);
}

TEST(Pitch, PushingOverTheVerticalTurnsTheAircraftRound) {
  FlightGame t;
  t.airborne(5000, 100);
  t.a().pitch = 250;
  t.a().elevator = -120;  // -30 + 6 - 10 = -34
  t.step();
  EXPECT_EQ(t.a().pitch, 512 - 284);
  EXPECT_EQ(static_cast<uint16_t>(t.a().roll), 0x8000);
}

TEST(Pitch, StraightDownIsHeldLikeStraightUp) {
  struct Case {
    int16_t pitch;
    int16_t expect;
    bool turned;
  };
  const Case cases[] = {
      {256, 256, false},  // straight down holds
      {257, 255, true},   // past it the aircraft turns round
      {-256, -256, false},
      {-257, -255, true},
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(5000, 100);
    t.a().pitch = c.pitch;
    t.a().elevator = 16;  // trimmed: 16 / 4 + band 6 - 10 = 0, the pitch step leaves it
    t.a().heading = 0x1000;
    t.step();
    EXPECT_EQ(t.a().pitch, c.expect) << c.pitch;
    EXPECT_EQ(static_cast<uint16_t>(t.a().roll), c.turned ? 0x8000 : 0) << c.pitch;
    EXPECT_EQ(t.a().heading & 0xF000, c.turned ? 0x9000 : 0x1000) << c.pitch;
  }
}

TEST(Pitch, NoNoseDownOnTheGround) {
  FlightGame t;
  t.a().pitch = 20;
  t.step();
  EXPECT_EQ(t.a().pitch, 0);
}

TEST(Pitch, ClosingTheThrottleInTheHoverSwingsTheNozzlesAft) {
  FlightGame t;
  t.airborne(3000, 50);
  t.a().nozzle_angle = 90;
  t.a().throttle = 0;
  t.step();
  EXPECT_EQ(t.a().nozzle_angle, 0);

  FlightGame open;
  open.airborne(3000, 50);
  open.a().nozzle_angle = 90;
  open.a().throttle = 4;
  open.step();
  EXPECT_EQ(open.a().nozzle_angle, 90);

  FlightGame parked;  // standing still on the ground the pitch step does not run
  parked.a().nozzle_angle = 90;
  parked.step();
  EXPECT_EQ(parked.a().nozzle_angle, 90);
}

TEST(Pitch, InTheHoverTheElevatorAloneTiltsTheAircraft) {
  FlightGame t;
  t.airborne(3000, 0);
  t.a().nozzle_angle = 90;
  t.a().throttle = 248;
  t.a().elevator = 40;  // 20, >> 1 = 10: no speed band, no trim offset
  t.step();
  EXPECT_EQ(t.a().pitch, -10);
  EXPECT_EQ(t.a().speed_band, 0);
}

// ---- Roll and yaw ------------------------------------------------------------------------

TEST(Roll, AileronRudderAndTheWingsLevelDetent) {
  struct Case {
    int16_t roll;
    int8_t aileron, rudder;
    int16_t expect;
  };
  const Case cases[] = {
      {1000, 4, 0, 1384},  // q = -256: roll += 384
      {1000, -60, 0, 1000 - 5760},
      {-300, 4, 0, 0},  // lands within -380..379 with the aileron held: level
      {-5, 4, 0, 0},    // lands on 379: level
      {-4, 4, 0, 380},  // lands on 380: just outside the detent
      {-764, 4, 0, 0},  // lands on -380: level
      {-765, 4, 0, -381},
      {-1000, 4, 0, -616},
      {-300, 4, 32, 84 - 1},  // rudder 32 adds q = 1 and no detent
      {0, 0, 122, -4},        // rudder alone: q = 122 >> 5 = 3, roll -= 3 + 1
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(5000, 100);
    t.a().roll = c.roll;
    t.a().aileron = c.aileron;
    t.a().rudder = c.rudder;
    t.f().on_ground = 0;
    // Only the roll is of interest; the yaw step afterwards does not touch it.
    t.step();
    EXPECT_EQ(t.a().roll, c.expect) << c.roll << " " << int(c.aileron) << " " << int(c.rudder);
  }
}

TEST(Yaw, ABankTurnsAndTheRudderYaws) {
  struct Case {
    int16_t roll;
    int8_t rudder;
    uint8_t nozzle;
    int speed;
    int heading_change;
    uint8_t inverted;
  };
  const Case cases[] = {
      {0x1000, 0, 0, 100, -192, 0},  // left bank turns left: y = 128, w = -128
      {-0x1000, 0, 0, 100, 192, 0},
      {0x1000, 0, 45, 100, -384, 0},  // nozzle 45: y not halved
      {0, 20, 0, 100, 30, 0},
      {0, 20, 0, 0, 0, 0},                                // at speed 0 the rudder does nothing
      {0, 20, 90, 0, 30, 0},                              // but in the hover it turns the aircraft
      {0x1000, 20, 90, 50, 30, 0},                        // the hover ignores the bank
      {static_cast<int16_t>(0xC000), 0, 0, 100, 768, 0},  // exactly 90 degrees right: not inverted
      {static_cast<int16_t>(0xBF00), 0, 0, 100, 768, 0xFF},  // past it: inverted, same turn
      {0x5000, 0, 0, 100, -564, 0xFF},  // past 90 degrees: (127 - 80) * 256 >> 5 = 376
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(5000, c.speed);
    t.a().throttle = 200;
    t.a().roll = c.roll;
    t.a().rudder = c.rudder;
    t.a().nozzle_angle = c.nozzle;
    t.a().heading = 0x8000;
    t.step();
    // The rudder also moves the roll a little; here only the heading is checked.
    EXPECT_EQ(static_cast<int>(t.a().heading) - 0x8000, c.heading_change)
        << std::hex << c.roll << " " << int(c.rudder);
    EXPECT_EQ(t.f().inverted, c.inverted) << std::hex << c.roll;
  }
}

// ---- Speed -------------------------------------------------------------------------------

TEST(Speed, FlightLawIsLimitedToOneUnitPerFrame) {
  struct Case {
    int speed;
    uint8_t throttle, nozzle, flaps;
    int16_t pitch;
    int delta;
  };
  const Case cases[] = {
      {100, 248, 0, 0, 0, 256},
      {100, 0, 0, 0, 0, -256},
      {100, 200, 0, 0, 0, 25600 - 25600},  // 200 * 128 = 25600: balanced
      {100, 200, 45, 0, 0, -256},          // half the thrust
      {100, 200, 0, 0xFF, 0, -256},
      {50, 100, 0, 0, 0, 12800 - 12800},  // 100 * 128 = 12800 = 50.0
      {50, 100, 0, 0, 8, 256},            // nose down 8: pitch_coarse 2 adds 2.0, limited
      {50, 100, 0, 0, -4, -256},          // nose up: -1.0
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(5000, c.speed);
    t.a().throttle = c.throttle;
    t.a().nozzle_angle = c.nozzle;
    t.a().flaps = c.flaps;
    t.a().pitch = c.pitch;
    // Trimmed elevator so the pitch holds: 10 - band, times 4 (2 at nozzle 45, 8 with flaps).
    const int band = c.speed >> 4;
    int trim = (10 - band) * 2;
    if (c.flaps) trim *= 2;
    if (c.nozzle != 45) trim *= 2;
    t.a().elevator = static_cast<int8_t>(trim);
    const uint16_t before = t.a().speed;
    t.step();
    EXPECT_EQ(t.a().pitch, c.pitch) << c.speed << " " << int(c.throttle);
    EXPECT_EQ(t.a().speed - before, c.delta) << c.speed << " " << int(c.throttle);
  }
}

TEST(Speed, BankAddsDragAndClimbingCapsTheSpeed) {
  FlightGame t;
  t.airborne(5000, 100);
  t.a().throttle = 200;
  t.a().roll = 0x2000;  // 45 degrees: b = 32, 16 more units of drag
  t.a().elevator = 0;
  t.a().pitch = 0;
  const uint16_t before = t.a().speed;
  t.step();
  EXPECT_EQ(before - t.a().speed, 256);

  FlightGame climb;  // nose up: at most 127 below altitude high byte 128
  climb.airborne(5000, 200);
  climb.a().throttle = 248;
  climb.a().pitch = -8;
  climb.step();
  EXPECT_EQ(climb.speed_int(), 127);

  FlightGame high;
  high.airborne(150 << 8, 200);
  high.a().throttle = 248;
  high.a().pitch = -8;
  high.step();
  EXPECT_EQ(high.speed_int(), 150);
}

TEST(Speed, BankDragAndStallHalvedThrustByTheirAmounts) {
  struct Case {
    const char* what;
    int speed;
    uint8_t throttle, stalled;
    int16_t roll, pitch;
    int8_t elevator;
    int delta;  // raw 8.8, inside the +-1.0 limit
  };
  const Case cases[] = {
      // 209 * 128 = 104.5 against 100 + (8 >> 1) = 104: +0.5
      {"banked 8", 100, 209, 0, 0x0800, 0, 16, 128},
      // past the vertical the bank counts back down: 0x78 -> 0x38 ^ 0x3F = 7, 3 more units
      {"banked 0x78", 100, 207, 0, 0x7800, 0, 16, 128},
      // stalled, the thrust of 242 is halved: 242 * 64 = 60.5 against 60. The pitch step
      // moves -6 to 0 (127 / 4 + band 3 - 40 = -6).
      {"stalled", 60, 242, 1, 0, -6, 127, 128},
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(5000, c.speed);
    t.a().throttle = c.throttle;
    t.a().roll = c.roll;
    t.a().pitch = c.pitch;
    t.a().elevator = c.elevator;
    t.f().stalled = c.stalled;
    const uint16_t before = t.a().speed;
    t.step();
    ASSERT_EQ(t.a().pitch_coarse, 0) << c.what;
    EXPECT_EQ(t.a().speed - before, c.delta) << c.what;
  }
}

TEST(Speed, RollingOnTheGroundFromFifteenTheFlightLawApplies) {
  struct Case {
    int speed;
    uint8_t throttle, brakes;
    int delta;
  };
  const Case cases[] = {
      {14, 200, 0, 512},   // the ground roll: +2.0
      {14, 0, 1, -1280},   // the brakes: -5.0
      {15, 0, 1, -256},    // the flight law: drag only, at most -1.0; the brakes do nothing
      {100, 200, 0, 0},    // thrust 100.0 against drag 100.0
      {100, 201, 0, 128},  // +0.5
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.a().speed = static_cast<uint16_t>(c.speed << 8);
    t.a().throttle = c.throttle;
    t.a().brakes = c.brakes;
    const uint16_t before = t.a().speed;
    t.step();
    EXPECT_EQ(t.a().speed - before, c.delta) << "speed " << c.speed;
    EXPECT_EQ(t.a().pitch, 0);
    EXPECT_EQ(t.a().altitude, 64);
    EXPECT_EQ(t.f().on_ground, 0xFF);
  }
}

TEST(Speed, BelowZeroBecomesZero) {
  FlightGame t;
  t.airborne(5000, 0);
  t.a().speed = 0x0010;
  t.a().pitch = -200;  // steep climb, no thrust
  t.step();
  EXPECT_EQ(t.speed_int(), 0);
}

TEST(Speed, HoverDriftChasesTheTiltAndReversesThroughZero) {
  struct Case {
    int16_t pitch;
    uint8_t reverse;
    int speed;
    int expect;
    uint8_t reverse_after;
  };
  const Case cases[] = {
      {20, 0, 0, 1, 0},         // step = (0 & 20) | 1
      {20, 0, 20, 20, 0},       // reached
      {20, 0, 30, 29, 0},       // (1 & 20) | 1 = 1
      {-20, 0, 5, 4, 0},        // nose up, forwards: away from the tilt
      {-20, 0, 0, 1, 0xFF},     // through zero: -1 becomes 1 and the drift reverses
      {-20, 0xFF, 0, 1, 0xFF},  // reversed and nose up: towards
      {20, 0xFF, 0, 1, 0},     {0, 0, 0, 0, 0}, {255, 0, 0x70, 0x77, 0},  // step = (7 & 255) | 1
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(3000, c.speed);
    t.a().nozzle_angle = 90;
    t.a().throttle = 200;
    t.a().pitch = c.pitch;
    t.a().speed |= 0x40;  // the fraction is left alone
    t.f().hover_reverse = c.reverse;
    t.step();
    EXPECT_EQ(t.speed_int(), c.expect) << c.pitch << " " << c.speed;
    EXPECT_EQ(t.a().speed & 0xFF, 0x40);
    EXPECT_EQ(t.f().hover_reverse, c.reverse_after) << c.pitch << " " << c.speed;
  }
}

// ---- Climb and altitude -------------------------------------------------------------------

TEST(Hover, LiftFigures) {
  struct Case {
    uint16_t altitude;
    int16_t roll;
    uint8_t throttle;
    int vsi;
    int altitude_change;
  };
  const Case cases[] = {
      {100, 0, 248, 2, 8},           // 124 - 80 = 44 -> 2 * 256: 8 units a frame
      {200, 0x4000, 248, -11, -44},  // 90 degrees of roll: e = -4, -84 >> 3 = -11
      {8000, 0, 248, -10, -40},      // high byte 31: the lift loses 124
      {2000, 0, 248, 1, 4},          // high byte 7: 44 - 28 = 16 -> 1
      {3000, 0, 248, 0, 0},          // high byte 11: 44 - 44 = 0
      {3072, 0, 248, -1, -4},        // high byte 12: -4 >> 3 = -1
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(c.altitude, 0);
    t.a().nozzle_angle = 90;
    t.a().throttle = c.throttle;
    t.a().roll = c.roll;
    t.step();
    EXPECT_EQ(t.a().vsi, c.vsi) << c.altitude;
    EXPECT_EQ(t.a().altitude - c.altitude, c.altitude_change) << c.altitude;
    EXPECT_EQ(t.a().altitude_frac, 0) << c.altitude;
    EXPECT_EQ(t.a().bank_slide, static_cast<int8_t>(static_cast<uint16_t>(c.roll) >> 8) * 128);
  }
}

TEST(Hover, SinkingOnTheGroundStopsTheDrift) {
  FlightGame t;
  t.a().nozzle_angle = 90;
  t.a().throttle = 100;  // e = 50: lift -3
  t.a().speed = 3 << 8;
  t.step();
  EXPECT_EQ(t.a().speed, 0);
  EXPECT_EQ(t.a().altitude, 64);
  EXPECT_EQ(t.a().vsi, 0);
}

TEST(Hover, SlowMachineDoublesTheClimb) {
  FlightGame t;
  t.airborne(100, 0);
  t.s().timer.slow_machine = 0xFF;
  t.a().nozzle_angle = 90;
  t.a().throttle = 248;
  t.step();
  EXPECT_EQ(t.a().altitude, 116);
}

TEST(Climb, CeilingScalesTheClimbAndTheVsi) {
  // Nose up 64 (climb angle 8 * 256), speed 140.0 falling to 139.0 in the step.
  const uint32_t v = ((139u * 256 / 2) * sine_table[2048]) >> 16;
  struct Case {
    int alt_hi;
    uint32_t k;  // the climb value << 16 after the ceiling
  };
  const Case cases[] = {
      {150, v << 16}, {165, (v << 16) >> 1}, {180, (v << 16) >> 2}, {195, 0}, {199, 0}};
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(static_cast<uint16_t>(c.alt_hi << 8), 140);
    t.a().pitch = -64;
    t.a().elevator = 8;  // 2 + band 8 - 10 = 0: the pitch holds
    t.step();
    ASSERT_EQ(t.a().pitch, -64);
    ASSERT_EQ(t.a().speed, 139 << 8);
    EXPECT_EQ(t.a().vsi, static_cast<int8_t>(c.k >> 24)) << c.alt_hi;
    const uint32_t alt = (static_cast<uint32_t>(t.a().altitude) << 16) | t.a().altitude_frac;
    EXPECT_EQ(alt - (static_cast<uint32_t>(c.alt_hi) << 24), c.k >> 6) << c.alt_hi;
  }
}

TEST(Climb, TheCeilingDoesNotHoldADescent) {
  FlightGame t;
  t.airborne(199 << 8, 100);
  t.a().pitch = 64;     // p = 8 -> 4: descent angle 4 * 256
  t.a().elevator = 16;  // 4 + 6 - 10 = 0
  t.step();
  ASSERT_EQ(t.a().pitch, 64);
  // (99.0 / 2) * sin(1024) = 12672 * 6276.9 / 65536 -> -(1213) * 65536 >> 6
  const int32_t v = -static_cast<int32_t>((12672u * sine_table[1024]) >> 16);
  EXPECT_EQ(t.a().vsi, static_cast<int8_t>(static_cast<uint32_t>(v * 65536) >> 24));
  const uint32_t alt = (static_cast<uint32_t>(t.a().altitude) << 16) | t.a().altitude_frac;
  EXPECT_EQ(static_cast<int32_t>(alt - (199u << 24)), (v * 65536) >> 6);
}

TEST(Climb, ShallowAnglesGiveNoClimb) {
  for (int16_t pitch : {-16, -9, 0, 8, 15}) {  // p = -2, -2, 0, 1, 1
    FlightGame t;
    t.airborne(5000, 100);
    t.a().pitch = pitch;
    t.a().elevator = static_cast<int8_t>(16);  // 4 + 6 - 10 = 0
    t.step();
    EXPECT_EQ(t.a().vsi, 0) << pitch;
    EXPECT_EQ(t.a().altitude, 5000) << pitch;
  }
}

TEST(OnGround, BelowSixtyFiveOrWrappedPastZero) {
  struct Case {
    uint16_t altitude;
    uint8_t on_ground;
  };
  for (Case c :
       {Case{64, 0xFF}, Case{65, 0}, Case{50000, 0}, Case{200 << 8, 0xFF}, Case{0xFFF0, 0xFF}}) {
    FlightGame t;
    t.airborne(c.altitude, 0);
    t.step();  // at speed 0 the nose drops to 10, too shallow for a descent
    EXPECT_EQ(t.f().on_ground, c.on_ground) << c.altitude;
  }
}

// ---- Horizontal motion -------------------------------------------------------------------

TEST(Motion, AFastDiveStepsWithUnsignedMagnitudes) {
  struct Case {
    uint16_t heading;
    uint8_t slow;
    int dx, dz;
    uint8_t x_neg, z_neg;
  };
  // Speed 200.0 falls to 199.0; cos(45 degrees) = 46355 / 65536: m = 36033.
  const Case cases[] = {
      {0x0000, 0, 0, 563, 0, 0},
      {0x8000, 0, 0, -563, 0, 0xFF},
      {0x4000, 0, 563, 0, 0, 0},
      {0x0000, 0xFF, 0, 1126, 0, 0},
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.airborne(5000, 200);
    t.a().throttle = 248;
    t.a().pitch = 128;
    t.a().elevator = -8;  // -2 + band 12 - 10 = 0
    t.a().heading = c.heading;
    t.s().timer.slow_machine = c.slow;
    t.a().pos_x = 0x50000000;
    t.a().pos_z = 0x50000000;
    t.step();
    ASSERT_EQ(t.a().speed, 199 << 8);
    EXPECT_EQ(static_cast<int32_t>(t.a().pos_x - 0x50000000u), c.dx) << c.heading;
    EXPECT_EQ(static_cast<int32_t>(t.a().pos_z - 0x50000000u), c.dz) << c.heading;
    EXPECT_EQ(t.a().speed_x, std::abs(c.dx));
    EXPECT_EQ(t.a().speed_z, std::abs(c.dz));
    EXPECT_EQ(t.a().speed_x_negative, c.x_neg) << c.heading;
    EXPECT_EQ(t.a().speed_z_negative, c.z_neg) << c.heading;
  }
}

TEST(Motion, TheHoverSlidesTowardsTheLoweredWingThenDrifts) {
  FlightGame t;
  t.airborne(2000, 2);
  t.a().nozzle_angle = 90;
  t.a().throttle = 248;
  t.a().roll = 0x1000;  // left wing down: bank_slide 16 * 128 = 2048
  t.a().pos_x = 0x50000000;
  t.a().pos_z = 0x50000000;
  t.step();
  EXPECT_EQ(t.a().bank_slide, 2048);
  EXPECT_EQ(t.a().pos_x, 0x50000000u - (2048 >> 6));  // west
  // Then the drift along the heading: with no tilt the drift speed runs down from 2 to 1.
  EXPECT_EQ(t.a().speed, 1 << 8);
  EXPECT_EQ(t.a().speed_x, 0);
  EXPECT_EQ(t.a().pos_z, 0x50000000u + (t.a().speed >> 6));
}

TEST(Motion, AReversedHoverDriftMovesTailFirst) {
  for (const uint8_t reverse : {uint8_t{0}, uint8_t{0xFF}}) {
    FlightGame t;
    t.airborne(2000, 10);
    t.a().nozzle_angle = 90;
    t.a().throttle = 248;
    t.a().heading = 0;  // nose north
    t.a().pos_x = 0x50000000;
    t.a().pos_z = 0x50000000;
    t.f().hover_reverse = reverse;
    t.step();
    // Level: the drift runs down by one (forwards it chases the tilt 0, reversed it slows).
    ASSERT_EQ(t.speed_int(), 9);
    EXPECT_EQ(t.a().pos_x, 0x50000000u);
    const uint32_t step = (9u << 8) >> 6;
    EXPECT_EQ(t.a().pos_z, reverse ? 0x50000000u - step : 0x50000000u + step);
    EXPECT_EQ(t.a().speed_z_negative, reverse ? 0xFF : 0);
  }
}

// ---- Fuel -------------------------------------------------------------------------------

TEST(Fuel, BurnByThrottleAndSkill) {
  struct Case {
    uint8_t throttle;
    uint16_t skill;
    int frames_per_unit_min, frames_per_unit_max;
  };
  for (Case c :
       {Case{248, 1, 16, 17}, Case{248, 2, 16, 17}, Case{248, 0, 32, 34}, Case{100, 1, 40, 41}}) {
    FlightGame t;
    t.a().throttle = c.throttle;
    t.a().fuel = 248;
    t.s().menu.skill_level = c.skill;
    t.a().fuel_fraction = 0;
    burn_fuel(t.g());  // the first burn borrows at once
    ASSERT_EQ(t.a().fuel, 247);
    EXPECT_EQ(t.a().panel_dirty & 0x40, 0x40);
    int frames = 0;
    while (t.a().fuel == 247) {
      t.a().panel_dirty = 0;
      burn_fuel(t.g());
      ++frames;
    }
    EXPECT_GE(frames, c.frames_per_unit_min) << int(c.throttle) << " skill " << c.skill;
    EXPECT_LE(frames, c.frames_per_unit_max) << int(c.throttle) << " skill " << c.skill;
    EXPECT_EQ(t.a().panel_dirty & 0x40, 0x40);
  }
}

TEST(Fuel, OneBurnTakesExactlyTheThrottleByTheSkillPlusTwo) {
  struct Case {
    uint16_t skill;
    uint8_t throttle;
    int burn;
  };
  const Case cases[] = {
      {0, 100, 802}, {0, 1, 10}, {1, 100, 1602}, {2, 248, 3970}, {1, 1, 18},
  };
  for (const Case& c : cases) {
    FlightGame t;
    t.s().menu.skill_level = c.skill;
    t.a().throttle = c.throttle;
    t.a().fuel = 100;
    t.a().fuel_fraction = 5000;
    burn_fuel(t.g());
    EXPECT_EQ(5000 - t.a().fuel_fraction, c.burn) << "skill " << c.skill;
    EXPECT_EQ(t.a().fuel, 100);
  }
}

TEST(Fuel, FullLoadLastsAbout4000FramesAndStaysAtZero) {
  FlightGame t;
  t.a().throttle = 248;
  t.a().fuel = 248;
  int frames = 0;
  while (t.a().fuel > 0) {
    burn_fuel(t.g());
    ++frames;
  }
  EXPECT_NEAR(frames, 4000, 120);
  for (int i = 0; i < 100; ++i) burn_fuel(t.g());
  EXPECT_EQ(t.a().fuel, 0);

  FlightGame idle;
  idle.a().fuel = 10;
  idle.a().fuel_fraction = 5;
  burn_fuel(idle.g());
  EXPECT_EQ(idle.a().fuel, 10);
  EXPECT_EQ(idle.a().fuel_fraction, 5);
}

TEST(ViewMatrix, IsRebuiltEveryStepFromTheNewAttitude) {
  FlightGame t;
  t.airborne(5000, 0);  // speed 0: the yaw step is skipped, the camera still follows
  t.a().heading = 0x4000;
  t.a().aileron = 20;
  t.step();
  ASSERT_NE(t.a().pitch, 0);
  ASSERT_NE(t.a().roll, 0);
  const ViewMatrix after = t.s().view_matrix;
  build_view_matrix(t.g());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(after.m[i], t.s().view_matrix.m[i]) << "m" << i;
  EXPECT_NE(after.m[1], 0u);  // looking east
}

}  // namespace
}  // namespace vex
