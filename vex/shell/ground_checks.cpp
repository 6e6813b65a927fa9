#include "vex/shell/ground_checks.h"

#include "vex/cockpit/panel.h"
#include "vex/flight/ground_fire.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/render/draw2d.h"
#include "vex/render/font.h"
#include "vex/shell/menu.h"
#include "vex/sound/sound.h"
#include "vex/world/objects.h"

namespace vex {

namespace {

constexpr int kRefuelSteps = 10;              // of 2 units each: 20 a frame
constexpr uint16_t kWrappedAltitude = 50000;  // at or above: fell through zero and wrapped

// Speed in whole speed units (the integer part of the 8.8 speed).
uint8_t speed_units(const OwnAircraft& a) { return static_cast<uint8_t>(a.speed >> 8); }

// Below the limit the aircraft stalls. Hovering or on the ground it cannot.
void stall_check(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  FlightFlags& f = g.s.flight;
  MessageState& msg = g.s.messages;
  if (f.on_ground || a.nozzle_angle == 90) {
    msg.timer[kMsgTooSlow] = 0;  // stalled keeps its value
    return;
  }
  const uint8_t limit = a.nozzle_angle == 45 ? 15 : (a.flaps == 0xFF ? 25 : 20);
  if (speed_units(a) < limit) {
    f.stalled = 1;
    msg.timer[kMsgTooSlow] = 10;
  } else {
    f.stalled = 0;
    msg.timer[kMsgTooSlow] = 0;
  }
}

void overspeed_check(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  MissionEndState& e = g.s.mission_end;
  const uint8_t v = speed_units(a);
  if (a.nozzle_angle == 90) {
    if (v >= 50) {
      e.too_fast = 1;  // the buffet keeps its value
    } else {
      e.buffet = 0;
      e.too_fast = 0;
    }
  } else if (a.gear_up == 0) {
    e.buffet = v >= 70 ? 0xFFFF : 0;
    e.too_fast = v >= 50 ? 1 : 0;
  } else {
    e.buffet = 0;
    if (v >= 180) g.s.shell.crash_reason = kCrashWingsRippedOff;
    if (v >= 160) {
      e.too_fast = 1;
    } else if (a.throttle >= 240) {
      e.buffet = 0xFFFF;
      e.too_fast = 1;
    } else {
      e.too_fast = 0;
    }
  }
  g.s.messages.timer[kMsgTooFast] = e.too_fast == 1 ? 10 : 0;
}

void service(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  refuel(g);
  a.missiles = 2;
  a.bombs = 3;
  a.cannon_rounds = 254;
  g.s.weapons.chaff_count = 9;
  g.s.weapons.flare_count = 9;
  uint8_t& hits = g.s.ground_fire.damage_level;
  // Each hit lit one damage lamp; toggling it again puts it out.
  for (int n = hits; n >= 1; --n) toggle_damage_lamp(g, n);
  hits = 0;
}

void landing_site_test(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  MissionEndState& e = g.s.mission_end;
  for (int s = 0; s < kLandingSites; ++s) {
    if (!position_over_site(a.pos_x, a.pos_z, g.s.world.landing_sites[s])) continue;
    // Rolling along a site is allowed at any speed; only a stop services the aircraft.
    if (speed_units(a) != 0) return;
    if (e.refuelling == 1 || (a.throttle == 0 && g.s.weapons.resupply_countdown == 0)) {
      service(g);
      g.s.menu.on_landing_site = 1;
      check_mission_objective(g);
    }
    return;
  }
  g.s.menu.on_landing_site = 0;
  if (static_cast<int8_t>(speed_units(a)) > 10) g.s.shell.crash_reason = kCrashUnpreparedGround;
}

void ground_contact_check(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  // An altitude that fell through zero wraps to a large value: that is ground contact too.
  if (!g.s.flight.on_ground && a.altitude >= kGroundAltitude && a.altitude < kWrappedAltitude)
    return;
  uint8_t& reason = g.s.shell.crash_reason;
  if (a.vsi <= -2) {
    reason = kCrashDescentTooFast;
  } else if (a.gear_up == 1) {
    reason = kCrashUndercarriageUp;
  } else if (a.roll >= 540 || a.roll <= -542) {
    reason = kCrashBankTooSteep;
  } else if (g.s.messages.timer[kMsgFoftrakWeak] != 0) {
    reason = kCrashBoggyGround;
  } else {
    landing_site_test(g);
  }
}

const CrashText kCrashTexts[kCrashReasonCount] = {
    {"WINGS RIPPED OFF", 30},
    {"HIT GROUNDhRATE OF DESCENT TOO FAST", 22},  // 'h' is the dash glyph
    {"UNDERCARRIAGE UP", 30},
    {"BANK ANGLE TOO STEEP", 28},
    {"BOGGY GROUND", 32},
    {"TOO FAST ON UNPREPARED GROUND", 24},
    {"HOME BASE DESTROYED", 28},
    {"ENEMY FIRE    ", 33},
    {"EJECT", 33},
    {"HIT MOUNTAIN", 33},
};

// A result row: label, the value as five digits, and the value's box highlighted.
void result_row(Game& g, int line, const char* label, uint16_t value) {
  draw_text(g, line, 30, label);
  draw_number(g, line, 43, value, GlyphMode::Store);
  screen_box_swap12(g, line, 41, 10, 8);
  screen_box_invert(g, line, 41, 10, 8);
}

}  // namespace

CrashText crash_text(uint8_t reason) {
  if (reason < 1 || reason > kCrashReasonCount) return {"", 30};
  return kCrashTexts[reason - 1];
}

void refuel(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  MissionEndState& e = g.s.mission_end;
  for (int i = 0; i < kRefuelSteps; ++i) {
    if (a.fuel >= kFuelFull) {
      a.fuel = kFuelFull;
      e.refuelling = 0;
      return;
    }
    a.fuel = static_cast<uint8_t>(a.fuel + 2);
    if (!a.stores_page) draw_fuel_bar(g);
  }
  e.refuelling = 1;
  a.throttle = 0;
}

void ground_checks(Game& g) {
  stall_check(g);
  overspeed_check(g);
  ground_contact_check(g);
  if (g.s.aircraft.fuel == 0) g.s.aircraft.throttle = 0;
}

uint16_t geo_points(const Game& g) {
  if (g.s.messages.timer[kMsgFoftrakWeak] != 0) return 0;
  const uint32_t sx = g.s.aircraft.pos_x >> 16, sz = g.s.aircraft.pos_z >> 16;
  return static_cast<uint16_t>(8 * sx + 4 * sz + 3);
}

void show_debriefing(Game& g) {
  const MissionEndState& e = g.s.mission_end;
  set_menu_palette(g);
  fill_screen(g, 2);
  play_crash(g);  // the red screen stays while the crash sounds
  show_menu_picture(g);
  clear_text_panel(g);
  draw_text(g, 160, 30, "REASON FOR CRASH:");
  const CrashText t = crash_text(g.s.shell.crash_reason);
  draw_text(g, 170, t.column, t.text);
  draw_text(g, 70, 30, "MISSION INCOMPLETE");
  result_row(g, 90, "GEO POINT", geo_points(g));
  result_row(g, 110, "AIRCRAFT", e.kills_aircraft);
  result_row(g, 120, "SAM SITES", e.kills_sam_sites);
  result_row(g, 130, "TANKS", e.kills_tanks);
  result_row(g, 140, "TOTAL",
             static_cast<uint16_t>(e.kills_aircraft + e.kills_sam_sites + e.kills_tanks));
}

void mission_end_start_values(Game& g) {
  MissionEndState& e = g.s.mission_end;
  // The limit states of the last flight's final frame: no buffeting (and so no shaken view)
  // and no refuelling under way on the new mission's first frame.
  e.buffet = 0;
  e.too_fast = 0;
  e.refuelling = 0;
  e.kills_aircraft = 0;
  e.kills_sam_sites = 0;
  e.kills_tanks = 0;
}

}  // namespace vex
