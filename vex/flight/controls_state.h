// State of the control mapping: latches, weapon requests and modes.
#pragma once

#include <cstdint>

namespace vex {

// Press-edge flags, requests and latches: zeroed together at every new game.
struct ControlLatches {
  // Press edges for the menus (set on each new press; the menus consume and clear them).
  uint8_t edge_left;   // Z
  uint8_t edge_right;  // X
  uint8_t edge_up;     // '
  uint8_t edge_down;   // /
  uint8_t edge_left_latch, edge_right_latch, edge_up_latch, edge_down_latch;
  // One-shot requests for the weapons.
  uint8_t chaff_request;   // C: 1 until the dispenser takes it
  uint8_t flare_request;   // I: 1 until the dispenser takes it
  uint8_t missile_armed;   // 1 while a missile is ready to fire at the locked target
  uint8_t stores_changed;  // 1 when a weapon was released; the stores page redraws
  uint8_t bomb_timer;      // frames until the falling bomb's impact handling; 24 at release
  // Latches of the edge-triggered keys.
  uint8_t gear_latch, flaps_latch, brakes_latch;  // U, F, B
  uint8_t page_latch;                             // 1
  uint8_t chaff_latch, flare_latch;               // C, I
  uint8_t map_latch;                              // 6
  uint8_t site_latch[4];                          // Q, W, E, R
  uint8_t sound_latch;                            // S
};

// The weapon-mode flags: zeroed at every new game by reset_weapon_modes.
struct WeaponModes {
  uint8_t bomb_mode;       // 1 while bombs are the selected weapon
  uint8_t site_steering;   // 1 while the steering cue to a ground site is shown
  uint8_t bomb_aim_shown;  // the bomb-impact prediction is shown
};

struct ControlState {
  uint8_t elevator_up_rate = 0;    // 2 (4 on a slow machine), set every call
  uint8_t elevator_down_rate = 0;  // 1 (2 on a slow machine)
  uint8_t elevator_keys = 0;       // elevator key down now: 0 none, 0x80 "/", 0xFF "'"
  uint8_t elevator_keys_prev = 0;  // the same, last call
  uint8_t site_selector = 0;       // ground site chosen with Q W E R (0..3); 10 = none
  ControlLatches latches{};
  WeaponModes modes{};
};

constexpr uint8_t kElevatorKeyDown = 0x80;  // "/" (nose up)
constexpr uint8_t kElevatorKeyUp = 0xFF;    // "'" (nose down)
constexpr uint8_t kNoSiteSelected = 10;

}  // namespace vex
