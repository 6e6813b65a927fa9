// State of the panel map, radar and targeting.
#pragma once

#include <cstdint>

namespace vex {

// A pixel of the screen: column 0..319, scanline 0..199.
struct ScreenPoint {
  uint16_t x;
  uint16_t y;
};

struct RadarMapState {
  uint8_t lock_countdown = 0;    // counts down while a fighter is in the lock window; 0xFF = locked
  uint8_t blink_phase = 0;       // 0/1: landing-site symbols, site markers in the view, lock box
  uint8_t map_just_cleared = 0;  // 1 from a map clear to the end of that frame's map step
  uint8_t map_parity = 0;        // alternates every frame between the two halves of the map step
  uint16_t player_mx = 0;        // the aircraft's last map position
  uint16_t player_my = 0;
  uint16_t displayed_site = 0;  // landing site (0..3) last shown by the site action
  uint16_t lock_target = 0;     // slot of the locked fighter
  ScreenPoint fighter_blip{};   // radar blips as drawn last (their centres when none)
  ScreenPoint missile_blip{};
  ScreenPoint fighter_bar_mark{};  // the altitude bars' end marks as drawn last
  ScreenPoint missile_bar_mark{};
};

constexpr uint8_t kLocked = 0xFF;
constexpr uint8_t kLockCountdownStart = 10;

}  // namespace vex
