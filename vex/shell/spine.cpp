#include "vex/shell/spine.h"

#include <cstdlib>

#include "vex/cockpit/messages.h"
#include "vex/cockpit/panel.h"
#include "vex/flight/aircraft.h"
#include "vex/flight/controls.h"
#include "vex/flight/fighters.h"
#include "vex/flight/ground_fire.h"
#include "vex/flight/joystick.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/timer.h"
#include "vex/render/compose.h"
#include "vex/saves/demo.h"
#include "vex/saves/files.h"
#include "vex/shell/ground_checks.h"
#include "vex/shell/menu.h"
#include "vex/shell/score.h"
#include "vex/shell/trace.h"
#include "vex/sound/sound.h"
#include "vex/world/enemy.h"
#include "vex/world/objects.h"
#include "vex/world/radar_map.h"
#include "vex/world/weapons.h"

namespace vex {

namespace {

// The end of a recording or replay when a mission ends.
void stop_demo(Game& g) {
  if (g.s.demo.demo_recording) {
    stop_recording(g);  // and the demo-save dialog
  } else if (g.s.demo.demo_replaying) {
    stop_replay(g);
  }
}

// Start values of a new game, applied after the resets (several overwrite what a reset set).
void apply_start_values(Game& g) {
  GameState& s = g.s;
  ground_fire_start_values(g);  // hits taken 0, tank-fire timers 30 and 20
  weapons_start_values(g);      // no enemy missile in flight, radar guidance next
  world_start_values(g);        // enemy block 0,0, marker blink, next tank 39, map refresh flags
  controls_start_values(g);     // ground-site selector 10
  lay_out_sams(g);
  OwnAircraft& a = s.aircraft;
  a.altitude = kGroundAltitude;
  a.pos_x = 0x3000;
  a.pos_z = 0x9000;
  a.bombs = 3;
  a.missiles = 2;
  a.cannon_rounds = 240;
  s.keyboard.key_state[kKeyEnter] = 0;
  s.shell.crash_reason = 0;
  a.panel_dirty = 0x7F;
  a.fuel = 0;
  mission_end_start_values(g);  // destroyed aircraft, SAM sites, tanks := 0
  fighters_start_values(g);     // missile-launch timer 286
  enemy_start_values(g);        // SAM lock-on and launch countdowns 100, 100
}

}  // namespace

bool ctrl_q_down(const Game& g) { return ctrl_q_pressed(g); }

void quit_program(Game& g) {
  if (g.s.demo.demo_recording) stop_recording(g);  // and the demo-save dialog
  kbd_remove(g);
  text_mode(g);
  // A modern machine is not restarted: the program simply ends here.
  g.m->quit(0);
  std::abort();  // quit() does not return
}

void wait_for_enter(Game& g) {
  for (;;) {
    if (key_down(g, kKeyEnter)) return;
    if (ctrl_q_down(g)) quit_program(g);
    g.m->idle();
  }
}

void new_game_setup(Game& g) {
  GameState& s = g.s;
  s.shell.layout_id = kStateLayoutId;
  s.timer.frame_count = 0;
  restore_world(g);
  s.aircraft = OwnAircraft{};
  objects_reset(g);
  threat_reset(g);
  messages_reset(g);
  reset_fighters(g);
  missile_reset(g);
  tracer_reset(g);
  controls_reset(g);
  reset_weapon_modes(g);
  reset_ground_fire(g);
  reset_flight(g);
  // What the program's start sets and the rules otherwise leave running from one mission
  // into the next: the sound effects, the shake, the last frame's view work.
  sound_reset(g);
  shake_reset(g);
  view_work_reset(g);
  if (s.display.adapter_ega) set_flight_palette(g);
  apply_start_values(g);
  apply_menu_choices(g);
  show_cockpit_picture(g);
  save_left_display(g);
}

bool run_frame_steps(Game& g) {
  GameState& s = g.s;
  s.shell.menu_active = 0;   // 1
  timer_start(g);            // 2
  map_controls(g);           // 3 (joystick and demo recorder act inside)
  sound_update(g);           // 4
  sam_step(g);               // 5
  own_missile_step(g);       // 6
  if (!s.flight.g_effect) {  // 7: skipped while a g effect fills the screen
    tank_step(g);
    map_step(g);
  }
  step_flight(g);              // 8
  incoming_fire_check(g);      // 9
  sound_update(g);             // 10
  fly_fighters(g);             // 11
  scenery_and_ground_fire(g);  // 12
  altitude_switch(g);          // 13
  render_view(g);              // 14
  update_panel(g);             // 15
  present_view(g);             // 16
  sound_frame_end(g);          // 17
  ground_checks(g);            // 18
  trace_row(g);
  if (s.shell.mission_complete == 1) {  // 19
    stop_demo(g);
    speaker_off(g);
    show_mission_complete_picture(g);
    s.shell.mission_complete = 0;
    g.m->idle();
    wait_for_enter(g);
    return false;
  }
  return true;
}

void run_frames(Game& g) {
  GameState& s = g.s;
  for (;;) {
    if (!run_frame_steps(g)) return;
    timer_stop(g);   // 20
    frame_pace(g);   // 21
    score_pause(g);  // 22
    // 23: the end-of-frame keys, in this order.
    if (ctrl_q_down(g)) quit_program(g);
    if (s.shell.crash_reason != 0) {
      stop_demo(g);
      s.shell.menu_active = 1;
      show_debriefing(g);
      wait_for_enter(g);
      s.keyboard.key_state[kKeyEnter] = 0;
      show_aces(g);
      wait_for_enter(g);
      return;
    }
    if (key_down(g, kKeyCtrl)) {
      if (key_down(g, kKeyS)) {
        s.shell.menu_active = 1;
        save_game_dialog(g);
      } else if (key_down(g, kKeyL)) {
        s.shell.menu_active = 1;
        load_game_dialog(g);
      }
    }
    if (key_down(g, kKeyJ)) {
      set_tone(g, kBeepHz);
      if (!s.demo.demo_replaying) {
        if (s.joystick.joystick_enabled) {
          s.joystick.joystick_enabled = 0;
        } else {
          enable_joystick(g);
        }
      }
      while (key_down(g, kKeyJ)) {
        set_tone(g, kBeepHz);
        g.m->idle();
      }
    }
    if (key_down(g, kKeyT)) {
      s.timer.slow_machine = static_cast<uint8_t>(~s.timer.slow_machine);
      while (key_down(g, kKeyT)) g.m->idle();
    }
    if (key_down(g, kKeyEsc)) {
      record_eject(g);
      s.shell.crash_reason = 9;
    }
  }
}

void start_up(Game& g) {
  g.s.shell.layout_id = kStateLayoutId;
  load_builtin_demo(g);  // what "SHOW DEMO" replays until a demo file is chosen
  kbd_install(g);
  speed_calibrate(g);
  display_detect(g);
  display_init(g);
}

void game_main(Game& g) {
  start_up(g);
  for (;;) {
    g.s.shell.menu_active = 1;
    run_menu(g);
    new_game_setup(g);
    run_frames(g);
  }
}

}  // namespace vex
