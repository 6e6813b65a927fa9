// The player's jet: its record and the flight flags beside it.
#pragma once

#include <cstdint>

namespace vex {

// Field widths and meanings as the flight model, the cockpit and the world read them.
struct OwnAircraft {
  uint8_t throttle;          // 0..248, steps of 4
  int8_t elevator;           // -120..+120, positive raises the nose
  int8_t aileron;            // -60..+60, positive rolls left
  uint8_t nozzle_angle;      // 0, 45 or 90
  uint8_t panel_dirty;       // instrument redraw requests
  uint8_t bombs;             // 0..3
  uint8_t missiles;          // 0..2
  uint8_t cannon_request;    // a gun burst was fired this frame
  uint8_t fire_latch;        // fire key already handled while held
  uint8_t brakes;            // 0/1
  uint8_t stores_page;       // 0/1: left display shows the stores page
  uint8_t flaps;             // 0 / 0xFF (down)
  uint8_t gear_up;           // 0 down, 1 up
  uint8_t cannon_rounds;     // 0..254
  int16_t pitch;             // -256..+255, 1024 per turn, positive nose down
  uint16_t speed;            // 8.8 speed units
  uint16_t altitude;         // altitude units, ground at 64
  uint16_t altitude_frac;    // fraction of the altitude
  uint32_t pos_x;            // east, map units . fine units
  uint32_t pos_z;            // north
  uint16_t speed_x;          // magnitude of the last east step
  uint16_t speed_z;          // magnitude of the last north step
  uint8_t speed_x_negative;  // 0 / 0xFF (westward)
  uint8_t speed_z_negative;  // 0 / 0xFF (southward)
  int16_t roll;              // Angle16, positive left wing down
  int8_t rudder;             // -122..+122, positive yaws right
  uint16_t heading;          // Angle16, 0 north, clockwise
  int16_t pitch_coarse;      // pitch / 4
  int8_t vsi;                // vertical-speed reading
  int16_t bank_slide;        // hover sideways drift
  uint16_t speed_band;       // speed integer part >> 4
  uint8_t fuel;              // 0..248
  uint16_t fuel_fraction;
};

struct FlightFlags {
  uint8_t on_ground;      // 0xFF while touching the ground
  uint8_t hover_reverse;  // 0xFF while the hover drift runs tail first
  uint8_t inverted;       // 0xFF when the bank was 90 degrees or more
  uint8_t g_effect;       // 0xFF for a black-out or red-out frame
  uint8_t g_blackout;     // with g_effect: 0xFF black-out, 0 red-out
  uint8_t stalled;        // 1 while stalled (written by the ground checks)
};

// Altitude of the ground, and a full tank of fuel.
constexpr uint16_t kGroundAltitude = 64;
constexpr uint8_t kFuelFull = 248;

inline uint8_t heading_hi(const OwnAircraft& a) { return static_cast<uint8_t>(a.heading >> 8); }

}  // namespace vex
