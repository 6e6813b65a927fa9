/*
 * Puts an aircraft in a chosen state, runs ground_checks on it and reads back what changed: fuel
 * and stores, the crash reason, the message timers, the buffet and stall flags, and the screen
 * bytes. Cases start from a newly set-up game in which the aircraft stands on its home site, so a
 * test sets just the fields its rule depends on. Several rules meet in one call, which is why the
 * cases pick speeds, throttles and fuel that keep the others quiet. The tests at the end take the
 * crash reason and the kill counts on to show_debriefing and geo_points and read the result off
 * the screen.
 */
#include "vex/shell/ground_checks.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/shell/spine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/screen_text.h"
#include "tests/fixture.h"

namespace vex {
namespace {

// The "on" value of the buffet word, which the overspeed table below expects as either this or 0.
constexpr uint16_t kFfff = 0xFFFF;

// Speed units live in the high byte of the 16-bit speed: 100 becomes 0x6400 and 255 becomes
// 0xFF00. From 128 up the top bit is set, which matters where the speed is read as signed.
uint16_t speed_of(int units) { return static_cast<uint16_t>(units << 8); }

// A fresh mission: the aircraft standing on the home site with empty tanks, as the new-game
// set-up leaves it.
struct OnHomeSite : test::TestGame {
  OnHomeSite() {
    new_game_setup(g());
    s().shell.menu_active = 0;
  }
  OwnAircraft& a() { return s().aircraft; }
  uint8_t reason() { return s().shell.crash_reason; }
  // 16000 is far above the contact limit of 64, so the touch-down rules stay out of the way, and
  // on_ground is cleared because the stall check leaves its flag alone on the ground. Fuel is not
  // touched: it is still 0 from the set-up, so a test that needs an open throttle must also fill
  // the tanks.
  void airborne(int speed) {
    a().altitude = 16000;
    s().flight.on_ground = 0;
    a().speed = speed_of(speed);
  }
  // A square is 0x10000 wide, so this is the corner of square 5 in both directions. Servicing does
  // not start here, and the limit on rolling speed applies.
  void off_every_site() {
    a().pos_x = 0x50000;
    a().pos_z = 0x50000;
  }
};

TEST(GroundChecks, AStopOnASiteWithTheThrottleClosedFillsTwentyAFrameAndRearms) {
  OnHomeSite t;
  ASSERT_EQ(t.a().fuel, 0);
  // Twelve frames of 20 give 240; the thirteenth would reach 260 and is cut to 248, the full tank.
  // Frame 14 then shows that a full aircraft with the throttle open is left alone.
  for (int frame = 1; frame <= 14; ++frame) {
    // Emptied before each call, so that the counts checked below must come from this frame and not
    // from an earlier one.
    t.a().missiles = 0;
    t.a().bombs = 0;
    t.a().cannon_rounds = 0;
    t.s().weapons.chaff_count = 0;
    t.s().weapons.flare_count = 0;
    // Servicing has to begin with the throttle closed, hence the exception for frame 1. From then
    // on the refuelling flag keeps it going although the throttle is opened again before each
    // call.
    if (frame > 1) t.a().throttle = 4;  // P held from the second frame on
    ground_checks(t.g());
    SCOPED_TRACE(frame);
    if (frame <= 13) {
      EXPECT_EQ(t.a().fuel, frame < 13 ? 20 * frame : 248);
      // Held at 0 while the tanks fill; the frame that fills them lets the throttle go.
      EXPECT_EQ(t.a().throttle, frame < 13 ? 0 : 4);
      EXPECT_EQ(t.s().mission_end.refuelling, frame < 13 ? 1 : 0);
      EXPECT_EQ(t.a().missiles, 2);
      EXPECT_EQ(t.a().bombs, 3);
      EXPECT_EQ(t.a().cannon_rounds, 254);
      EXPECT_EQ(t.s().weapons.chaff_count, 9);
      EXPECT_EQ(t.s().weapons.flare_count, 9);
    } else {
      // Full, and the throttle open: no more servicing.
      EXPECT_EQ(t.a().fuel, 248);
      EXPECT_EQ(t.a().throttle, 4);
      // Still the 0 written at the top of the loop, so nothing was rearmed in this frame.
      EXPECT_EQ(t.a().missiles, 0);
    }
    EXPECT_EQ(t.reason(), 0);
  }
}

TEST(GroundChecks, TheRefuellingDrawsTheFuelBarUnlessTheStoresPageIsShown) {
  for (uint8_t stores : {0, 1}) {
    OnHomeSite t;
    // 0x55 is four pixels of colour 1, and the bar is drawn in 0xAA, four pixels of colour 2, so
    // bar bytes can be counted without mistaking the background for them.
    std::memset(t.m().screen, 0x55, kScreenBytes);
    std::vector<uint8_t> before(t.m().screen, t.m().screen + kScreenBytes);
    t.a().stores_page = stores;
    t.a().fuel = 100;
    ground_checks(t.g());
    ASSERT_EQ(t.a().fuel, 120);
    // The fuel bar: byte column 18, scanlines 136..167 from the bottom up; 120 fuel is 15 lines.
    int filled = 0;
    for (int y = 136; y <= 167; ++y) filled += t.m().screen[screen_offset(y, 18)] == 0xAA;
    EXPECT_EQ(filled, stores ? 0 : 15) << int(stores);
    // With the stores page up, fuel is still added but not one byte of the screen may change.
    if (stores) {
      EXPECT_EQ(std::memcmp(before.data(), t.m().screen, kScreenBytes), 0);
    }
  }
}

TEST(GroundChecks, ServicingWaitsForTheThrottleAndForSuppliesOnTheirWay) {
  struct Case {
    uint8_t throttle, refuelling;
    uint16_t countdown;
    bool serviced;
  };
  // Starting a refuelling needs both a closed throttle and a countdown of 0, and rows two and
  // three each break one of these. The last row breaks both, yet is serviced because the
  // refuelling flag is already set.
  const Case cases[] = {
      {0, 0, 0, true},
      {4, 0, 0, false},  // throttle open
      {0, 0, 5, false},  // supplies still on their way to a newly set site
      {4, 1, 5, true},   // a refuelling under way goes on whatever the throttle
  };
  for (const Case& c : cases) {
    OnHomeSite t;
    t.a().fuel = 100;
    t.a().throttle = c.throttle;
    t.s().mission_end.refuelling = c.refuelling;
    t.s().weapons.resupply_countdown = c.countdown;
    ground_checks(t.g());
    EXPECT_EQ(t.a().fuel, c.serviced ? 120 : 100)
        << int(c.throttle) << " " << int(c.refuelling) << " " << c.countdown;
  }
}

TEST(GroundChecks, ServicingPutsTheLitDamageLampsOutAndClearsTheHits) {
  OnHomeSite t;
  for (int i = 0; i < kScreenBytes; ++i) t.m().screen[i] = static_cast<uint8_t>(i * 37);
  std::vector<uint8_t> before(t.m().screen, t.m().screen + kScreenBytes);
  // Three hits, each lighting its lamp.
  for (int n = 1; n <= 3; ++n) swap_colours_rect(t.g(), 191, 484 + 32 * (n - 1), 8, 4);
  // Makes sure the swaps really altered the picture. Without this, the comparison at the end would
  // also pass if no lamp had been lit.
  ASSERT_NE(std::memcmp(before.data(), t.m().screen, kScreenBytes), 0);
  // The level has to match the three rectangles swapped above. Swapping the same two colours a
  // second time restores the old bytes, so the screen comes back exactly when the same three are
  // swapped again.
  t.s().ground_fire.damage_level = 3;
  t.a().fuel = 248;  // full: no fuel bar drawn
  ground_checks(t.g());
  EXPECT_EQ(t.s().ground_fire.damage_level, 0);
  EXPECT_EQ(std::memcmp(before.data(), t.m().screen, kScreenBytes), 0);
}

TEST(GroundChecks, RollingAlongASiteIsAllowedLeavingItFastIsNot) {
  struct Case {
    bool on_site;
    int speed;
    uint8_t reason;
  };
  // Off a site 10 is the highest rolling speed allowed and 11 is a crash. At 128 the high byte
  // reads as -128, which is below the limit, so no crash is reported.
  const Case cases[] = {
      {true, 5, 0},
      {true, 50, 0},
      {true, 200, 0},
      {false, 0, 0},
      {false, 10, 0},
      {false, 11, kCrashUnpreparedGround},
      {false, 127, kCrashUnpreparedGround},
      {false, 128, 0},  // the speed is taken as a signed byte
  };
  for (const Case& c : cases) {
    OnHomeSite t;
    t.a().throttle = 80;
    t.a().speed = speed_of(c.speed);
    if (!c.on_site) t.off_every_site();
    ground_checks(t.g());
    EXPECT_EQ(t.reason(), c.reason) << c.on_site << " " << c.speed;
  }
}

TEST(GroundChecks, EachOfTheFourSitesServicesButAStraddledSquareLineCountsNowhere) {
  for (int site = 0; site < 4; ++site) {
    OnHomeSite t;
    // The edges are not symmetrical: 4032 above the centre in x still counts as on the site, while
    // 4032 below it, tried further down, does not. In z, 4031 below the centre is inside.
    t.a().pos_x = t.s().world.landing_sites[site].x + 4032;  // on the inner edge
    t.a().pos_z = t.s().world.landing_sites[site].z - 4031;
    ground_checks(t.g());
    EXPECT_EQ(t.a().fuel, 20) << site;
  }
  OnHomeSite t;
  t.a().pos_x = t.s().world.landing_sites[0].x - 4032;  // just outside
  ground_checks(t.g());
  EXPECT_EQ(t.a().fuel, 0);
  // A site moved onto a square line: its bounds lie in two squares.
  OnHomeSite u;
  // The centre lies 100 past the line at 0x10000, so the site reaches from square 0 into square 1.
  // The two positions tried are 50 and 150 from the centre, well within 4032, and still neither is
  // serviced.
  u.s().world.landing_sites[1] = {0x10000 + 100, 0x9000};
  for (uint32_t x : {0x10000u + 50, 0x10000u - 50}) {
    u.a().pos_x = x;
    u.a().pos_z = 0x9000;
    // The game is reused for both positions, so the tanks are emptied again before each call.
    u.a().fuel = 0;
    ground_checks(u.g());
    EXPECT_EQ(u.a().fuel, 0) << x;
  }
}

TEST(GroundChecks, AVerticalLandingOffAnySiteIsSafe) {
  OnHomeSite t;
  t.off_every_site();
  // Nozzles straight down, sinking at 1, the fastest descent the touch-down rules accept, and at
  // 63, the highest altitude that counts as contact.
  t.a().nozzle_angle = 90;
  t.a().vsi = -1;
  t.a().altitude = 63;
  ground_checks(t.g());
  EXPECT_EQ(t.reason(), 0);
  EXPECT_EQ(t.a().fuel, 0);  // and no servicing off a site
}

TEST(GroundChecks, TouchDownRulesTakeTheFirstThatHolds) {
  struct Case {
    int8_t vsi;
    uint8_t gear_up;
    int16_t roll;
    uint8_t outside;
    uint8_t reason;
  };
  // The rules are tried in the order descent, undercarriage, bank, boggy ground. Rows four, five
  // and seven break several at once, and the earliest broken rule gives the reason. The bank
  // limits are uneven: 540 crashes to one side, but on the other -541 still passes and -542
  // crashes.
  const Case cases[] = {
      {-1, 0, 0, 0, 0},
      {-2, 0, 0, 0, kCrashDescentTooFast},
      {-128, 0, 0, 0, kCrashDescentTooFast},
      {-2, 1, 600, 2, kCrashDescentTooFast},
      {0, 1, 600, 2, kCrashUndercarriageUp},
      {0, 0, 539, 0, 0},
      {0, 0, 540, 2, kCrashBankTooSteep},
      {0, 0, -541, 0, 0},
      {0, 0, -542, 0, kCrashBankTooSteep},
      {0, 0, 0, 2, kCrashBoggyGround},
  };
  for (const Case& c : cases) {
    OnHomeSite t;
    t.a().vsi = c.vsi;
    t.a().gear_up = c.gear_up;
    t.a().roll = c.roll;
    // A timer value of 2 on this message is what makes the ground boggy. The same value makes
    // geo_points return 0.
    t.s().messages.timer[kMsgFoftrakWeak] = c.outside;
    ground_checks(t.g());
    EXPECT_EQ(t.reason(), c.reason)
        << int(c.vsi) << " " << int(c.gear_up) << " " << c.roll << " " << int(c.outside);
  }
}

TEST(GroundChecks, GroundContactBelow64AndAtWrappedAltitudes) {
  struct Case {
    uint16_t altitude;
    bool contact;
  };
  // Altitude is an unsigned 16-bit number, so sinking below 0 wraps to a large value. From 50000
  // up it is taken as below the ground, while 49999 is still a height.
  for (const Case& c :
       {Case{64, false}, Case{63, true}, Case{0, true}, Case{49999, false}, Case{50000, true}}) {
    OnHomeSite t;
    t.s().flight.on_ground = 0;
    t.a().altitude = c.altitude;
    // The raised undercarriage turns contact into a crash reason that can be read back. A speed of
    // 100 stays under the 180 that would rip the wings off and give a reason of its own.
    t.a().gear_up = 1;
    t.a().speed = speed_of(100);
    ground_checks(t.g());
    EXPECT_EQ(t.reason(), c.contact ? kCrashUndercarriageUp : 0) << c.altitude;
  }
}

TEST(GroundChecks, OverspeedBuffetAndTooFast) {
  struct Case {
    uint8_t nozzle, gear_up;
    int speed;
    uint8_t throttle;
    uint16_t buffet_before;
    uint16_t buffet;
    uint8_t too_fast, reason;
  };
  // Rows that go from 0xFFFF to 0 show the buffet being cleared, and the first two rows at nozzle
  // 90 show it kept, once as 0xFFFF and once as 0. Speeds above 127 count as fast here, unlike in
  // the rolling check: 180 and 255 both lose the wings when the undercarriage is up and the
  // nozzles are at 0.
  const Case cases[] = {
      // Undercarriage up: the wings go at 180, 160..179 only shows "TOO FAST".
      {0, 1, 180, 0, kFfff, 0, 1, kCrashWingsRippedOff},
      {0, 1, 255, 0, 0, 0, 1, kCrashWingsRippedOff},
      {0, 1, 179, 0, 0, 0, 1, 0},
      {0, 1, 160, 0, 0, 0, 1, 0},
      {0, 1, 159, 240, 0, kFfff, 1, 0},  // full throttle buffets
      {0, 1, 159, 236, kFfff, 0, 0, 0},
      // Undercarriage down: too fast from 50, buffet from 70.
      {0, 0, 49, 0, kFfff, 0, 0, 0},
      {0, 0, 50, 0, 0, 0, 1, 0},
      {0, 0, 69, 0, 0, 0, 1, 0},
      {0, 0, 70, 0, 0, kFfff, 1, 0},
      {45, 0, 200, 0, 0, kFfff, 1, 0},
      // Nozzles down: too fast from 50, the buffet kept as it was.
      {90, 1, 50, 0, kFfff, kFfff, 1, 0},
      {90, 1, 200, 0, 0, 0, 1, 0},
      {90, 0, 49, 0, kFfff, 0, 0, 0},
  };
  for (const Case& c : cases) {
    OnHomeSite t;
    t.airborne(c.speed);
    t.a().nozzle_angle = c.nozzle;
    t.a().gear_up = c.gear_up;
    t.a().throttle = c.throttle;
    // Empty tanks hold the throttle at 0, which would undo the row that expects a throttle of 240
    // to cause buffet.
    t.a().fuel = 100;
    t.s().mission_end.buffet = c.buffet_before;
    ground_checks(t.g());
    SCOPED_TRACE(::testing::Message() << int(c.nozzle) << " " << int(c.gear_up) << " " << c.speed
                                      << " " << int(c.throttle));
    EXPECT_EQ(t.s().mission_end.buffet, c.buffet);
    EXPECT_EQ(t.s().mission_end.too_fast, c.too_fast);
    EXPECT_EQ(t.s().messages.timer[kMsgTooFast], c.too_fast ? 10 : 0);
    EXPECT_EQ(t.reason(), c.reason);
  }
}

TEST(GroundChecks, WithTheUndercarriageDownFrom70TheViewShakesEveryOtherFrame) {
  // 69 and 70 lie on either side of the buffet limit with the undercarriage down. The checks run
  // before advance_shake, so the very first view already shakes at 70.
  for (int speed : {69, 70}) {
    OnHomeSite t;
    t.airborne(speed);
    std::string pattern;
    for (int frame = 0; frame < 6; ++frame) {
      ground_checks(t.g());  // end of one frame
      advance_shake(t.g());  // the next frame's view
      pattern += t.s().display.shake_active ? 'S' : '-';
    }
    EXPECT_EQ(pattern, speed == 70 ? "S-S-S-" : "------");
  }
}

TEST(GroundChecks, StallLimits) {
  struct Case {
    uint8_t nozzle, flaps;
    int speed;
    bool on_ground;
    uint8_t stalled_before, stalled, timer;
  };
  // The limit is 20 with flaps 0, 25 with flaps 0xFF, and 15 with flaps 0xFF and the nozzles at
  // 45. In the first six rows the flag starts as the opposite of what is expected, so it has to be
  // written. The last four expect it untouched, while the message timer is still cleared.
  const Case cases[] = {
      {0, 0, 19, false, 0, 1, 10},     {0, 0, 20, false, 1, 0, 0},
      {0, 0xFF, 24, false, 0, 1, 10},  {0, 0xFF, 25, false, 1, 0, 0},
      {45, 0xFF, 14, false, 0, 1, 10}, {45, 0xFF, 15, false, 1, 0, 0},
      {90, 0, 0, false, 1, 1, 0},      {90, 0, 0, false, 0, 0, 0},  // hovering: kept
      {0, 0, 0, true, 1, 1, 0},        {0, 0, 0, true, 0, 0, 0},    // on the ground: kept
  };
  for (const Case& c : cases) {
    OnHomeSite t;
    if (!c.on_ground) t.airborne(c.speed);
    t.a().nozzle_angle = c.nozzle;
    t.a().flaps = c.flaps;
    t.a().fuel = 100;
    t.a().throttle = 80;
    t.s().flight.stalled = c.stalled_before;
    // 7 is neither of the expected results, 10 and 0, so the timer has to be written in each case.
    t.s().messages.timer[kMsgTooSlow] = 7;
    ground_checks(t.g());
    SCOPED_TRACE(::testing::Message() << int(c.nozzle) << " " << int(c.flaps) << " " << c.speed);
    EXPECT_EQ(t.s().flight.stalled, c.stalled);
    EXPECT_EQ(t.s().messages.timer[kMsgTooSlow], c.timer);
  }
}

TEST(GroundChecks, EmptyTanksHoldTheThrottleAtZero) {
  OnHomeSite t;
  t.airborne(120);
  t.a().throttle = 200;
  // One unit of fuel is enough for the throttle to stay at 200; with 0 a single call closes it.
  t.a().fuel = 1;
  ground_checks(t.g());
  EXPECT_EQ(t.a().throttle, 200);
  t.a().fuel = 0;
  ground_checks(t.g());
  EXPECT_EQ(t.a().throttle, 0);
}

// The debriefing's dark text on the light panel is ink 0; a highlighted value reads as dark
// digits on white, ink 0 as well, on a box of colour 3.
TEST(Debriefing, ShowsTheReasonTheGeoPointsAndTheKills) {
  OnHomeSite t;
  t.s().shell.crash_reason = kCrashEject;
  t.s().mission_end.kills_aircraft = 2;
  t.s().mission_end.kills_tanks = 3;
  // These positions lie in squares 3 and 5, which is what the GEO POINT row shows as 00047. The
  // TOTAL row is the sum of the three kill counts, 2 + 0 + 3.
  t.a().pos_x = 0x3ABCD;
  t.a().pos_z = 0x51234;
  show_debriefing(t.g());
  const uint8_t* sc = t.m().screen;
  EXPECT_TRUE(test::text_at(sc, 70, 31, "MISSION INCOMPLETE", 0));
  EXPECT_TRUE(test::text_at(sc, 160, 31, "REASON FOR CRASH:", 0));
  EXPECT_TRUE(test::text_at(sc, 170, 34, "EJECT", 0));
  struct Row {
    int line;
    const char* label;
    const char* value;
  };
  for (const Row& r :
       {Row{90, "GEO POINT", "00047"}, Row{110, "AIRCRAFT", "00002"},
        Row{120, "SAM SITES", "00000"}, Row{130, "TANKS", "00003"}, Row{140, "TOTAL", "00005"}}) {
    EXPECT_TRUE(test::text_at(sc, r.line, 31, r.label, 0));
    EXPECT_TRUE(test::text_at(sc, r.line, 43, r.value, 0));
    // The value's box: white behind the digits, the panel colour on either side.
    EXPECT_EQ(screen_pixel(sc, 4 * 43 + 3, r.line), 3) << r.label;
    // Pixel 164 starts byte column 41, two cells to the left of the first digit.
    EXPECT_EQ(screen_pixel(sc, 4 * 41, r.line + 7), 1) << r.label;
  }
}

TEST(Debriefing, EveryCrashReasonHasItsTextAtItsColumn) {
  const char* const texts[] = {"WINGS RIPPED OFF",
                               "HIT GROUND-RATE OF DESCENT TOO FAST",
                               "UNDERCARRIAGE UP",
                               "BANK ANGLE TOO STEEP",
                               "BOGGY GROUND",
                               "TOO FAST ON UNPREPARED GROUND",
                               "HOME BASE DESTROYED",
                               "ENEMY FIRE    ",
                               "EJECT",
                               "HIT MOUNTAIN"};
  // The column handed to the drawing call, one less than the cell where the text begins. For
  // EJECT, the ninth entry, 33 puts the text at cell 34, as the test above also expects.
  const int columns[] = {30, 22, 30, 28, 32, 24, 28, 33, 33, 33};
  for (uint8_t reason = 1; reason <= 10; ++reason) {
    OnHomeSite t;
    t.s().shell.crash_reason = reason;
    show_debriefing(t.g());
    EXPECT_TRUE(test::text_at(t.m().screen, 170, columns[reason - 1] + 1, texts[reason - 1], 0))
        << int(reason);
  }
}

TEST(Debriefing, GeoPointsAreZeroOnBoggyGroundAndWrapAt65536) {
  OnHomeSite t;
  t.a().pos_x = 0x20000000;  // square 8192: 8 x 8192 wraps to 0
  t.a().pos_z = 0x10000;
  EXPECT_EQ(geo_points(t.g()), 7);
  // The position is unchanged, so the drop from 7 to 0 comes from the timer alone.
  t.s().messages.timer[kMsgFoftrakWeak] = 2;
  EXPECT_EQ(geo_points(t.g()), 0);
}

}  // namespace
}  // namespace vex
