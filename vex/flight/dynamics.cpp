// The flight step of the player's jet. Everything is integer: 8.8 speed, 16.16 altitude,
// 32-bit positions, table sines. The shifts and truncations below set how the aircraft flies
// (and demos replay only if they are kept exactly).
#include "vex/flight/aircraft.h"
#include "vex/game.h"
#include "vex/render/fixmath.h"

namespace vex {

namespace {

constexpr uint8_t kOn = 0xFF;

// m * sin (or cos) for a magnitude m: (m * fraction) >> 16, or m itself where the value is
// exactly 1. Truncates toward zero.
uint32_t trig_scale(uint32_t m, Fix32 t) {
  if (fix_mag(t) >= kFixOne) return m;
  return static_cast<uint32_t>((static_cast<uint64_t>(m) * (t & 0xFFFF)) >> 16);
}

// The same for a signed value; the sign of the product is applied after the truncation.
int32_t trig_scale_signed(int32_t v, Fix32 t) {
  const uint32_t m = trig_scale(static_cast<uint32_t>(v < 0 ? -v : v), t);
  const bool negative = (v < 0) != fix_negative(t);
  return negative ? -static_cast<int32_t>(m) : static_cast<int32_t>(m);
}

int speed_int(const OwnAircraft& a) { return a.speed >> 8; }
void set_speed_int(OwnAircraft& a, int s) {
  a.speed = static_cast<uint16_t>(((s & 0xFF) << 8) | (a.speed & 0xFF));
}
int8_t roll_hi(const OwnAircraft& a) {
  return static_cast<int8_t>(static_cast<uint16_t>(a.roll) >> 8);
}
int altitude_hi(const OwnAircraft& a) { return a.altitude >> 8; }
int abs_int(int v) { return v < 0 ? -v : v; }

// Black-out and red-out only at the hardest skill level, once per frame.
void raise_g_effect(Game& g, bool blackout) {
  FlightFlags& f = g.s.flight;
  if (g.s.menu.skill_level != kSkillAce || f.g_effect) return;
  f.g_effect = kOn;
  if (blackout) f.g_blackout = kOn;
}

// Step 2: the elevator moves the pitch, weighted by speed, stall, bank and the g limits.
void pitch_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  const FlightFlags& f = g.s.flight;
  if (f.on_ground && speed_int(a) < 15) return;
  const int8_t* row = PitchRateLimits[a.elevator >= 0 ? 0 : 1];
  int r = a.elevator >> 1;
  if (a.nozzle_angle != 45) r >>= 1;
  if (a.flaps) r >>= 1;
  bool hover_rate = false;
  if (a.nozzle_angle == 90) {
    // In the hover the elevator alone tilts the aircraft; with the engine closed the nozzles
    // swing back aft.
    if (a.throttle != 0) {
      hover_rate = true;
    } else {
      a.nozzle_angle = 0;
    }
  }
  if (!hover_rate) {
    a.speed_band = static_cast<uint16_t>(speed_int(a) >> 4);
    r += a.speed_band;
    if (f.stalled) {
      r += f.inverted ? 50 : -40;
    } else {
      r -= 10;
    }
    r = trig_scale_signed(r, cos16(static_cast<Angle16>(a.roll)));
  }
  if (r >= 0) {
    if (r >= row[0]) raise_g_effect(g, true);
    if (r >= row[1]) r = row[1];
  } else if (r <= row[3]) {
    raise_g_effect(g, false);  // nose-down rates are not limited
  }
  a.pitch = static_cast<int16_t>(a.pitch - r);
}

// Step 3: no nose-down attitude on the ground; over the vertical the aircraft turns round.
// Straight down (256) is held like straight up (-256): only a pitch past it folds, otherwise
// 256 would fold onto itself and turn the aircraft round on every frame it stays there.
void fold_pitch(OwnAircraft& a, const FlightFlags& f) {
  if (a.pitch >= 0 && f.on_ground) {
    a.pitch = 0;
    return;
  }
  bool turned = false;
  if (a.pitch > 256) {
    a.pitch = static_cast<int16_t>(512 - a.pitch);
    turned = true;
  } else if (a.pitch < -256) {
    a.pitch = static_cast<int16_t>(-512 - a.pitch);
    turned = true;
  }
  if (turned) {
    a.roll = static_cast<int16_t>(static_cast<uint16_t>(a.roll) + 0x8000u);
    a.heading = static_cast<uint16_t>(a.heading + 0x8000u);
  }
}

// Step 4: ailerons (and a little rudder) roll the aircraft; wings snap level near 0.
void roll_step(OwnAircraft& a, const FlightFlags& f) {
  if (f.on_ground) {
    a.roll = 0;
    return;
  }
  const int q = (a.rudder >> 5) - a.aileron * 64;
  uint16_t roll = static_cast<uint16_t>(a.roll);
  roll = static_cast<uint16_t>(roll - q);
  roll = static_cast<uint16_t>(roll - (q >> 1));
  a.roll = static_cast<int16_t>(roll);
  if (a.rudder == 0 && a.aileron != 0 && a.roll >= -380 && a.roll <= 379) a.roll = 0;
}

// Step 5: the bank turns the aircraft, the rudder yaws it.
void yaw_step(OwnAircraft& a, FlightFlags& f) {
  int y = 0;
  if (a.nozzle_angle != 90) {
    if (speed_int(a) == 0) return;
    f.inverted = 0;
    const int hi = roll_hi(a);
    int bank;
    if (hi >= 0x40) {
      f.inverted = kOn;
      bank = (127 - hi) * 256;
    } else if (hi <= -65) {
      f.inverted = kOn;
      bank = (-129 - hi) * 256;
    } else {
      bank = a.roll;
    }
    y = bank >> 4;
    if (!f.on_ground && a.nozzle_angle != 45) y >>= 1;
  }
  const int w = a.rudder - y;
  a.heading = static_cast<uint16_t>(a.heading + w);
  a.heading = static_cast<uint16_t>(a.heading + (w >> 1));
}

// Step 6, hover: the drift speed chases the tilt, reversing through zero.
void hover_speed(OwnAircraft& a, FlightFlags& f) {
  const bool towards = (a.pitch >= 0 && !f.hover_reverse) || (a.pitch < 0 && f.hover_reverse);
  const int t = abs_int(a.pitch) & 0xFF;
  int s = speed_int(a);
  const int step = ((s >> 4) & t) | 1;
  if (towards) {
    if (s < t) {
      s += step;
    } else if (s > t) {
      s -= step;
    }
  } else {
    s -= step;
  }
  int8_t sb = static_cast<int8_t>(s & 0xFF);
  if (sb < 0) {
    sb = static_cast<int8_t>(-sb);
    f.hover_reverse = static_cast<uint8_t>(~f.hover_reverse);
  }
  set_speed_int(a, static_cast<uint8_t>(sb));
}

// Step 6, otherwise: ground roll or the flight law, then applied to the speed.
void speed_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  FlightFlags& f = g.s.flight;
  a.pitch_coarse = static_cast<int16_t>(a.pitch >> 2);
  if (a.nozzle_angle == 90) {
    hover_speed(a, f);
    return;
  }
  int32_t acc;
  if (f.on_ground && speed_int(a) < 15) {
    bool slowing = true;
    if (a.brakes) {
      acc = -0x500;  // -5.0
    } else if (a.throttle >= 80) {
      acc = a.nozzle_angle == 45 ? 0x100 : 0x200;
      slowing = false;
    } else if (a.throttle < 31) {
      acc = -0x20;  // -0.125
    } else {
      acc = 0;
      slowing = false;
    }
    if (slowing && speed_int(a) < 6) {
      set_speed_int(a, 0);
      return;
    }
  } else {
    const int hi = static_cast<uint8_t>(roll_hi(a));
    const int b = (hi & 0x40) ? ((hi & 0x3F) ^ 0x3F) : (hi & 0x3F);
    int drag_int = speed_int(a) + (b >> 1);
    if (drag_int > 255) drag_int = 255;
    const int32_t drag = drag_int * 256 + (a.speed & 0xFF);
    int32_t thrust = a.throttle * 128;
    if (a.nozzle_angle == 45) thrust >>= 1;
    if (f.stalled || a.flaps) thrust >>= 1;
    acc = a.pitch_coarse * 256 - drag + thrust;
    if (acc > 256) acc = 256;
    if (acc < -256) acc = -256;
  }
  a.speed = static_cast<uint16_t>(a.speed + acc);
  if (speed_int(a) == 255) set_speed_int(a, 0);  // went below zero
  if (a.pitch < 0) {
    const int cap = altitude_hi(a) >= 128 ? altitude_hi(a) : 127;
    if (speed_int(a) > cap) set_speed_int(a, cap);
  }
}

// Step 7: the climb value from the flight path, or the hover lift.
int16_t climb_value(OwnAircraft& a, const FlightFlags& f) {
  if (a.nozzle_angle != 90) {
    int p = a.pitch >> 3;
    const uint32_t m = a.speed >> 1;
    if (p >= 0) {
      if (p < 2) p = 0;
      p >>= 1;
      if (f.on_ground) return 0;
      return static_cast<int16_t>(
          -static_cast<int32_t>(trig_scale(m, sin16(static_cast<Angle16>(p * 256)))));
    }
    if (p == -1 || p == -2) p = 0;
    return static_cast<int16_t>(trig_scale(m, sin16(static_cast<Angle16>(-p * 256))));
  }
  const int hi = roll_hi(a);
  a.bank_slide = static_cast<int16_t>(hi * 128);
  const int tilt = (abs_int(hi) * 4 + abs_int(a.pitch)) >> 1;
  const int e = a.throttle / 2 - tilt;
  int lift = (e >= 0 && e < 80) ? -3 : e - 80;
  const int alt_hi = altitude_hi(a);
  lift -= 4 * (alt_hi < 31 ? alt_hi : 31);  // hover thrust fades with height
  lift = lift >= 0 ? (lift >> 4) : (lift >> 3);
  if (lift < 0 && f.on_ground) {
    a.speed = 0;
    return 0;
  }
  return static_cast<int16_t>(static_cast<int8_t>(lift & 0xFF) * 256);
}

// Step 8: the ceiling, the vertical-speed reading and the altitude.
void altitude_step(Game& g, int16_t v) {
  OwnAircraft& a = g.s.aircraft;
  int32_t k = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(v)) << 16);
  if (k >= 0) {
    const int hi = altitude_hi(a);
    if (hi >= 165) k >>= 1;
    if (hi >= 180) k >>= 1;
    if (hi >= 195) k = 0;
  }
  a.vsi = static_cast<int8_t>(static_cast<uint32_t>(k) >> 24);
  k >>= g.s.timer.slow_machine ? 5 : 6;
  const uint32_t alt =
      ((static_cast<uint32_t>(a.altitude) << 16) | a.altitude_frac) + static_cast<uint32_t>(k);
  a.altitude = static_cast<uint16_t>(alt >> 16);
  a.altitude_frac = static_cast<uint16_t>(alt);
}

// Step 9: one horizontal pass along `direction` with magnitude `mag`.
void move_pass(Game& g, Angle16 direction, uint32_t mag) {
  OwnAircraft& a = g.s.aircraft;
  const int shift = g.s.timer.slow_machine ? 5 : 6;
  const uint32_t m = trig_scale(mag, cos16(static_cast<Angle16>(a.pitch * 64)));
  const Fix32 s = sin16(direction), c = cos16(direction);
  const uint32_t dx = trig_scale(m, s) >> shift;
  const uint32_t dz = trig_scale(m, c) >> shift;
  a.speed_x = static_cast<uint16_t>(dx);
  a.speed_x_negative = fix_negative(s) ? kOn : 0;
  a.pos_x = fix_negative(s) ? a.pos_x - dx : a.pos_x + dx;
  a.speed_z = static_cast<uint16_t>(dz);
  a.speed_z_negative = fix_negative(c) ? kOn : 0;
  a.pos_z = fix_negative(c) ? a.pos_z - dz : a.pos_z + dz;
}

void horizontal_step(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  if (a.nozzle_angle != 90) {
    move_pass(g, a.heading, a.speed);
    return;
  }
  // In the hover the aircraft slides towards the lowered wing, then drifts along its heading
  // (tail first when the drift has reversed).
  const Angle16 slide_dir =
      static_cast<Angle16>(a.bank_slide < 0 ? a.heading + 0x4000 : a.heading - 0x4000);
  move_pass(g, slide_dir, static_cast<uint32_t>(abs_int(a.bank_slide)));
  const Angle16 drift_dir =
      static_cast<Angle16>(g.s.flight.hover_reverse ? a.heading + 0x8000 : a.heading);
  move_pass(g, drift_dir, g.s.aircraft.speed);
}

}  // namespace

void reset_flight(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  FlightFlags& f = g.s.flight;
  f.on_ground = kOn;
  f.inverted = 0;
  f.g_effect = 0;
  f.g_blackout = 0;
  a.speed_x_negative = 0;
  a.speed_z_negative = 0;
  a.speed_x = 0;
  a.speed_z = 0;
  a.throttle = 0;
  a.aileron = 0;
  a.elevator = 0;
  a.nozzle_angle = 0;
  a.rudder = 0;
  g.s.controls.elevator_keys = 0;
  g.s.controls.elevator_keys_prev = 0;
  a.speed_band = 0;
  a.pitch = 0;
  a.speed = 0;
  a.roll = 0;
  a.heading = 0;
  a.pitch_coarse = 0;
  a.vsi = 0;
}

void step_flight(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  FlightFlags& f = g.s.flight;
  f.g_effect = 0;  // 1
  f.g_blackout = 0;
  pitch_step(g);     // 2
  fold_pitch(a, f);  // 3
  roll_step(a, f);   // 4
  yaw_step(a, f);    // 5
  build_view_matrix(g);
  speed_step(g);                        // 6
  const int16_t v = climb_value(a, f);  // 7
  altitude_step(g, v);                  // 8
  horizontal_step(g);                   // 9
  f.on_ground =
      (a.altitude < 65 || altitude_hi(a) >= 200) ? kOn : 0;  // 10: below the ground wraps high
}

void burn_fuel(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  if (a.throttle == 0) return;
  const uint16_t burn = static_cast<uint16_t>(
      g.s.menu.skill_level == kSkillPilot ? a.throttle * 8 + 2 : a.throttle * 16 + 2);
  const bool borrow = a.fuel_fraction < burn;
  a.fuel_fraction = static_cast<uint16_t>(a.fuel_fraction - burn);
  if (!borrow) return;
  if (a.fuel > 0) --a.fuel;  // an empty tank stays empty
  a.panel_dirty |= 0x40;
}

}  // namespace vex
