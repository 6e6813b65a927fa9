// The control mapping: key states to control settings and one-shot requests.
#include "vex/flight/controls.h"

#include <cstring>

#include "vex/cockpit/panel.h"
#include "vex/flight/joystick.h"
#include "vex/game.h"
#include "vex/platform/keyboard_state.h"
#include "vex/saves/demo.h"
#include "vex/world/radar_map.h"

namespace vex {

namespace {

constexpr int8_t kElevatorLimit = 120;
constexpr uint8_t kThrottleFull = 248;
constexpr uint8_t kBombFallFrames = 24;
constexpr uint8_t kRoundsPerBurst = 8;
constexpr uint8_t kSelectGsFrames = 15;

// An edge-triggered key: true once per press. The latch is set when the caller takes the
// action (so an action that cannot be taken yet can wait for a later frame of the same press)
// and cleared on any frame the key is up.
bool pressed(const Game& g, uint8_t key, uint8_t* latch) {
  if (!key_is_down(g.s.keyboard, key)) {
    *latch = 0;
    return false;
  }
  return *latch == 0;
}

// Pressing or releasing an elevator key starts from the trimmed setting: the elevator at which
// the pitch step gives no change at the current speed (unstalled).
int8_t elevator_trim(const OwnAircraft& a) {
  if (a.nozzle_angle == 90) return 0;
  int8_t t = static_cast<int8_t>((10 - a.speed_band) * 2);
  if (a.flaps) t = static_cast<int8_t>(t * 2);
  if (a.nozzle_angle != 45) t = static_cast<int8_t>(t * 2);
  return static_cast<int8_t>(t & ~3);
}

void elevator_step(Game& g) {
  ControlState& c = g.s.controls;
  OwnAircraft& a = g.s.aircraft;
  if (key_is_down(g.s.keyboard, kKeySlash)) {
    c.elevator_keys = kElevatorKeyDown;
    if (a.elevator < kElevatorLimit)
      a.elevator = static_cast<int8_t>(a.elevator + c.elevator_up_rate);
  } else if (key_is_down(g.s.keyboard, kKeyApostrophe)) {
    c.elevator_keys = kElevatorKeyUp;
    if (a.elevator > -kElevatorLimit)
      a.elevator = static_cast<int8_t>(a.elevator - c.elevator_down_rate);
  } else {
    c.elevator_keys = 0;
  }
}

void aileron_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  if (key_is_down(g.s.keyboard, kKeyZ)) {
    if (a.aileron != 60) a.aileron = static_cast<int8_t>(a.aileron + 4);
  } else if (key_is_down(g.s.keyboard, kKeyX)) {
    if (a.aileron > -59) a.aileron = static_cast<int8_t>(a.aileron - 4);
  } else {
    a.aileron = 0;  // the roll control centres at once
  }
}

void throttle_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  if (key_is_down(g.s.keyboard, kKeyP)) {
    if (a.throttle != kThrottleFull) {
      a.throttle = static_cast<uint8_t>(a.throttle + 4);
      a.panel_dirty |= 0x20;
    }
  } else if (key_is_down(g.s.keyboard, kKeyO)) {
    if (a.throttle != 0) {
      a.throttle = static_cast<uint8_t>(a.throttle - 4);
      a.panel_dirty |= 0x20;
    }
  }
}

// The rudder reaches 122: the last step starts from 120.
void rudder_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  if (key_is_down(g.s.keyboard, kKeyPeriod)) {
    if (a.rudder <= 120) a.rudder = static_cast<int8_t>(a.rudder + 2);
  } else if (key_is_down(g.s.keyboard, kKeyComma)) {
    if (a.rudder >= -120) a.rudder = static_cast<int8_t>(a.rudder - 2);
  } else {
    a.rudder = 0;
  }
}

void toggle_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  ControlLatches& l = g.s.controls.latches;
  if (pressed(g, kKeyU, &l.gear_latch)) {
    l.gear_latch = 1;
    a.gear_up ^= 1;
    a.panel_dirty |= 0x02;
  }
  if (pressed(g, kKeyF, &l.flaps_latch)) {
    l.flaps_latch = 1;
    a.flaps ^= 0xFF;
    a.panel_dirty |= 0x04;
  }
  if (pressed(g, kKeyB, &l.brakes_latch)) {
    l.brakes_latch = 1;
    a.brakes ^= 1;
    a.panel_dirty |= 0x08;
  }
}

// Level keys: whichever nozzle key is down also redraws the indicator, changed or not.
void nozzle_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  if (key_is_down(g.s.keyboard, kKey5)) {
    a.nozzle_angle = 0;
  } else if (key_is_down(g.s.keyboard, kKey4)) {
    a.nozzle_angle = 45;
  } else if (key_is_down(g.s.keyboard, kKey3)) {
    a.nozzle_angle = 90;
  } else {
    return;
  }
  a.panel_dirty |= 0x10;
}

void page_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  ControlLatches& l = g.s.controls.latches;
  if (!pressed(g, kKey1, &l.page_latch)) return;
  l.page_latch = 1;
  // The flight page is kept so it can be put back when the page switches again (a call up into
  // the cockpit, made in the key's own frame step).
  if (a.stores_page == 0) save_left_display(g);
  a.stores_page ^= 1;
  a.panel_dirty |= 0x80;
}

// Space: a bomb, an armed missile or a gun burst. A bomb or missile that cannot go yet leaves
// the latch clear, so it goes as soon as it can while Space is held.
void fire_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  ControlState& c = g.s.controls;
  ControlLatches& l = c.latches;
  if (!key_is_down(g.s.keyboard, kKeySpace)) {
    a.fire_latch = 0;
    return;
  }
  if (a.fire_latch) return;
  if (c.modes.bomb_mode == 1) {
    if (l.bomb_timer == 0 && a.bombs != 0 && a.altitude != kGroundAltitude) {
      --a.bombs;
      l.stores_changed = 1;
      l.bomb_timer = kBombFallFrames;
      a.fire_latch = 1;
    }
  } else if (l.missile_armed == 1) {
    if (g.s.weapons.missile_flight == 0) {
      l.missile_armed = 0;
      g.s.ground_fire.launch_step = 1;
      l.stores_changed = 1;
      --a.missiles;
      g.s.radar_map.lock_countdown = kLockCountdownStart;
      a.fire_latch = 1;
    }
  } else {
    if (a.cannon_rounds >= kRoundsPerBurst) {
      a.cannon_request = 1;
      l.stores_changed = 1;
      a.cannon_rounds = static_cast<uint8_t>(a.cannon_rounds - kRoundsPerBurst);
    }
    a.fire_latch = 1;  // the next burst needs a new press or the end of the tracer
  }
}

void edge_flag(Game& g, uint8_t key, uint8_t* flag, uint8_t* latch) {
  if (pressed(g, key, latch)) {
    *latch = 1;
    *flag = 1;
  }
}

void menu_edges(Game& g) {
  ControlLatches& l = g.s.controls.latches;
  edge_flag(g, kKeyApostrophe, &l.edge_up, &l.edge_up_latch);
  edge_flag(g, kKeySlash, &l.edge_down, &l.edge_down_latch);
  edge_flag(g, kKeyX, &l.edge_right, &l.edge_right_latch);
  edge_flag(g, kKeyZ, &l.edge_left, &l.edge_left_latch);
}

void request_step(Game& g) {
  ControlLatches& l = g.s.controls.latches;
  edge_flag(g, kKeyC, &l.chaff_request, &l.chaff_latch);
  edge_flag(g, kKeyI, &l.flare_request, &l.flare_latch);
  if (pressed(g, kKey6, &l.map_latch)) {
    l.map_latch = 1;
    // A call up into the world: the map is cleared at the press, as the key is read.
    if (g.s.shell.menu_active != 1) clear_map(g);
  }
}

void weapon_mode_step(Game& g) {
  ControlState& c = g.s.controls;
  WeaponModes& w = c.modes;
  if (key_is_down(g.s.keyboard, kKey7)) w.bomb_mode = 1;
  if (key_is_down(g.s.keyboard, kKey8)) {
    w.site_steering = 0;
    w.bomb_mode = 0;
    g.s.messages.timer[kMsgSelectGs] = kSelectGsFrames;
  }
  if (key_is_down(g.s.keyboard, kKey9) && g.s.radar_map.lock_countdown == kLocked) {
    c.latches.missile_armed = 1;
    if (g.s.aircraft.missiles == 0) {
      c.latches.missile_armed = 0;
    } else {
      w.site_steering = 0;
      w.bomb_mode = 0;
    }
  }
  if (key_is_down(g.s.keyboard, kKey0) && c.latches.bomb_timer == 0) {
    // Back to the gun, unless a bomb is still falling.
    w.site_steering = 0;
    w.bomb_aim_shown = 0;
    w.bomb_mode = 0;
  }
}

void site_step(Game& g) {
  static constexpr uint8_t kSiteKeys[4] = {kKeyQ, kKeyW, kKeyE, kKeyR};
  ControlState& c = g.s.controls;
  for (uint8_t i = 0; i < 4; ++i) {
    if (pressed(g, kSiteKeys[i], &c.latches.site_latch[i])) {
      c.latches.site_latch[i] = 1;
      c.site_selector = i;
    }
  }
}

// S toggles the sound whether or not Ctrl is down, so saving with Ctrl+S toggles it too.
void sound_step(Game& g) {
  ControlLatches& l = g.s.controls.latches;
  if (pressed(g, kKeyS, &l.sound_latch)) {
    l.sound_latch = 1;
    g.s.sound.sound_muted ^= 1;
  }
}

}  // namespace

void map_controls(Game& g) {
  GameState& s = g.s;
  ControlState& c = s.controls;
  // 1: elevator rates, doubled on a slow machine.
  const bool slow = s.timer.slow_machine == 0xFF;
  c.elevator_up_rate = slow ? 4 : 2;
  c.elevator_down_rate = slow ? 2 : 1;
  // 2, 3: the joystick and the demo player act on the key states first (the demo player is a
  // call up into the saves, made here because it must run before the keys are read).
  if (s.joystick.joystick_enabled && !s.demo.demo_replaying) joystick_to_keys(g);
  if (s.demo.demo_replaying) {
    replay_step(g);
  } else if (s.demo.demo_recording) {
    record_step(g);
  }
  elevator_step(g);  // 4
  aileron_step(g);   // 5
  if (c.elevator_keys != c.elevator_keys_prev)
    s.aircraft.elevator = elevator_trim(s.aircraft);  // 6
  c.elevator_keys_prev = c.elevator_keys;
  throttle_step(g);     // 7
  rudder_step(g);       // 8
  toggle_step(g);       // 9
  nozzle_step(g);       // 10
  page_step(g);         // 11
  fire_step(g);         // 12
  menu_edges(g);        // 13
  request_step(g);      // 14, 15
  weapon_mode_step(g);  // 16
  site_step(g);         // 17
  sound_step(g);        // 18
}

void reset_weapon_modes(Game& g) {
  GameState& s = g.s;
  s.controls.modes = WeaponModes{};
  s.messages.timer[kMsgEnemyInSight] = 0;
  s.messages.timer[kMsgOverGs] = 0;
  s.sound.sound_request = 0;
  s.weapons.chaff_count = kCountermeasureStock;
  s.weapons.flare_count = kCountermeasureStock;
}

void controls_clear_latches(Game& g) {
  g.s.controls.latches = ControlLatches{};
  g.s.sound.sound_muted = 0;
  g.s.controls.site_selector = kNoSiteSelected;
}

void controls_start_values(Game& g) { g.s.controls.site_selector = kNoSiteSelected; }

void controls_reset(Game& g) {
  std::memset(g.s.keyboard.key_state, 0, sizeof g.s.keyboard.key_state);
  g.s.controls.elevator_up_rate = 0;  // set again by every call of the mapping
  g.s.controls.elevator_down_rate = 0;
  controls_clear_latches(g);
  joystick_clear_states(g);
}

}  // namespace vex
