/*
 * Drives the menu that starts each game and decides when a mission's objective is met. run_menu
 * stores the simulation type and skill level in g.s.menu; new_game_setup later calls
 * apply_menu_choices, which acts on them once the ordinary start values are in place. During
 * flight show_score calls check_mission_objective, and run_frame_steps reads the resulting
 * mission_complete near the end of the frame. The selection loops share one pattern: a move
 * toggles the old box off and the new one on, Enter accepts, and Ctrl+Q quits.
 */
#include "vex/shell/menu.h"

#include "vex/cockpit/messages.h"
#include "vex/flight/controls.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/render/font.h"
#include "vex/saves/demo.h"
#include "vex/saves/demo_dialogs.h"
#include "vex/shell/spine.h"

namespace vex {

// Indexed by SimType. Boxes 0 to 2 form the upper row and 3 to 5 the lower, which lets
// choose_sim_type change rows by adding or subtracting 3.
const MenuBox kSimTypeBoxes[kSimTypeCount] = {
    {68, 10, 20, 22},  // "MISSION"
    {68, 30, 21, 22},  // "SHOW DEMO"
    {68, 51, 20, 22},  // "PRODUCE DEMO"
    {95, 10, 20, 22},  // "COMBAT"
    {96, 30, 21, 22},  // "COMBAT PRACTICE"
    {96, 51, 20, 22},  // "PRACTICE"
};

const MenuBox kSkillBoxes[3] = {
    {137, 10, 20, 23},  // "PILOT"
    {138, 30, 21, 23},  // "COMMANDER"
    {138, 51, 20, 23},  // "ACE"
};

MenuBox mission_box(int mission) { return {static_cast<uint8_t>(71 + 15 * mission), 10, 60, 12}; }

// Nothing records whether a box is lit, so calls must pair up: one call too many leaves the wrong
// box highlighted.
void toggle_highlight(Game& g, const MenuBox& b) {
  screen_box_swap12(g, b.top, b.col, b.width, b.height);
  screen_box_invert(g, b.top, b.col, b.width, b.height);
}

namespace {

// One line of a briefing: where it goes and what it says.
struct BriefingLine {
  uint8_t line, col;
  const char* text;
};

struct Briefing {
  BriefingLine lines[3];
  int count;
};

// Indexed by mission number. A two-line entry leaves its third line with a null text, so a reader
// must stop at count.
const Briefing kBriefings[kMissionCount] = {
    {{{25, 23, " TANK SQUADRON REPORTED TO THE"}, {33, 23, "NORTH EAST FIND AND DESTROY THEM"}}, 2},
    {{{22, 23, "THREE MIGS INVITE YOU TO A PARTY"},
      {30, 23, "    TAKE OUT TWO OF THEM        "},
      {38, 23, "         DONT BE LATE           "}},
     3},
    {{{25, 23, "     DESTROY THE THREE SAMS     "}, {33, 23, "       TO THE SOUTH EAST        "}},
     2},
    {{{22, 23, "FLY NORTH EAST TO A LANDING SITE"},
      {30, 23, "BUT BEFORE YOU LAND DESTROY THE"},
      {38, 23, "THREATENING SAM SITE NEARBY      "}},
     3},
    {{{22, 22, "CLEAR THE ENTIRE FOFTRAK BLOCK OF"},
      {30, 22, "ENEMY FORCES BUT IF YOU GO OUTSIDE "},
      {38, 22, "THEY WILL BE QUICK TO MOVE IN AGAIN"}},
     3},
    {{{22, 23, " DESTROY THREE MIGS WITHOUT USING"},
      {30, 23, "   ANY MISSILES CHAFF OR FLARES  "},
      {38, 23, "                                "}},
     3},
    {{{22, 21, "FLY       MILES NORTH EAST SEEK OUT"},
      {30, 23, "    AND DESTROY THE ENEMY BASE   "},
      {38, 23, "BUT WATCH YOUR FUEL AND HOME BASE"}},
     3},
};
// Mission 6 fills the gap of its first line with the distance, as five digits.
constexpr uint16_t kStrikeDistanceMiles = 200;

// Turns sim_type into a single 0xFF among zeros: type 4 gives 0, 0, 0, 0, 0xFF, 0. A value of 6 or
// more leaves every flag 0.
void set_sim_options(Game& g) {
  MenuState& m = g.s.menu;
  for (uint8_t& o : m.sim_option) o = 0;
  if (m.sim_type < kSimTypeCount) m.sim_option[m.sim_type] = 0xFF;
}

// Step 3 of the menu: the simulation type. Returns the chosen box.
int choose_sim_type(Game& g) {
  MenuState& m = g.s.menu;
  ControlLatches& c = g.s.controls.latches;
  m.hide_mountains = 0;
  int box = m.sim_type_cursor < kSimTypeCount ? int{m.sim_type_cursor} : int{kSimCombat};
  toggle_highlight(g, kSimTypeBoxes[box]);
  // Arrow presses latched before the menu opened would otherwise move the highlight at once.
  c.edge_left = c.edge_right = c.edge_up = c.edge_down = 0;
  for (;;) {
    map_controls(g);
    if (ctrl_q_down(g)) quit_program(g);
    if (key_down(g, kKeyF1)) m.hide_mountains = 0xFF;
    int next = box;
    // Left and right treat the six boxes as a ring, so right from 5 goes to 0. Clearing the latch
    // makes one press move one box.
    if (c.edge_left) {
      c.edge_left = 0;
      next = box == 0 ? 5 : box - 1;
    } else if (c.edge_right) {
      c.edge_right = 0;
      next = box == 5 ? 0 : box + 1;
    } else if (c.edge_up) {
      c.edge_up = 0;
      // Up from box 4 goes to box 1; in the upper row it leaves next equal to box and nothing is
      // redrawn.
      if (box >= 3) next = box - 3;
    } else if (c.edge_down) {
      c.edge_down = 0;
      if (box < 3) next = box + 3;
    } else if (key_down(g, kKeyEnter)) {
      return box;
    }
    if (next != box) {
      toggle_highlight(g, kSimTypeBoxes[box]);
      box = next;
      toggle_highlight(g, kSimTypeBoxes[box]);
    }
    g.m->idle();
  }
}

// Step 4 of the menu: the skill level. Up and down do nothing here.
int choose_skill(Game& g) {
  MenuState& m = g.s.menu;
  ControlLatches& c = g.s.controls.latches;
  int box = m.skill_level < 3 ? m.skill_level : 1;
  toggle_highlight(g, kSkillBoxes[box]);
  // The Enter that chose the type would otherwise be taken as the skill choice too.
  g.s.keyboard.key_state[kKeyEnter] = 0;
  for (;;) {
    map_controls(g);
    if (ctrl_q_down(g)) quit_program(g);
    int next = box;
    if (c.edge_left) {
      c.edge_left = 0;
      next = box == 0 ? 2 : box - 1;
    } else if (c.edge_right) {
      c.edge_right = 0;
      next = box == 2 ? 0 : box + 1;
    } else if (key_down(g, kKeyEnter)) {
      return box;
    }
    if (next != box) {
      toggle_highlight(g, kSkillBoxes[box]);
      box = next;
      toggle_highlight(g, kSkillBoxes[box]);
    }
    g.m->idle();
  }
}

// The airborne start of "COMBAT PRACTICE": at 16,000 going north at 120 with the
// undercarriage up and full tanks.
void airborne_start(Game& g) {
  // Overrides the ground start from apply_start_values, which has already run: altitude, position
  // and the zero fuel. Bombs, missiles and cannon rounds keep their start values.
  OwnAircraft& a = g.s.aircraft;
  a.fuel = kFuelFull;
  a.altitude = 16000;
  a.pos_x = 0x10000;
  a.pos_z = 0;
  a.throttle = 200;
  a.gear_up = 1;
  // The whole part of the speed is in the high byte, so 120 becomes 0x7800; the low byte is kept.
  a.speed = static_cast<uint16_t>((120 << 8) | (a.speed & 0xFF));
  a.speed_band = 8;
  a.elevator = 12;
  g.s.flight.on_ground = 0;
}

// Only the low byte of state counts; bits above it may still be set on a destroyed object.
bool destroyed(const Game& g, int slot) { return (g.s.world.objects[slot].state & 0xFF) == 0; }

// The first tank group re-forms further on once wiped out: the square of its first tank
// (slot 28) moves off 0.
bool first_tank_group_wiped_out(const Game& g) {
  return ((g.s.world.objects[28].z >> 16) & 0xFF) != 0;
}

bool objective_met(const Game& g) {
  const MissionEndState& e = g.s.mission_end;
  const int16_t col = g.s.world_work.current_block_col, row = g.s.world_work.current_block_row;
  switch (g.s.menu.mission_number) {
    case 0:
      return first_tank_group_wiped_out(g);
    case 1:
      return e.kills_aircraft >= 2;
    case 2:
      return destroyed(g, 22) && destroyed(g, 23) && destroyed(g, 24);
    case 3:
      // The landing counts only in block 1,2 with the SAM site in slot 21 already gone.
      return col == 1 && row == 2 && destroyed(g, 21) && g.s.menu.on_landing_site == 1;
    case 4:
      for (int slot = 22; slot <= 26; ++slot)
        if (!destroyed(g, slot)) return false;
      return first_tank_group_wiped_out(g) && col < 2 && row == 0;
    case 5:
      // Compares the counts at the moment of the test; one missile fired leaves 1 of the 2 and the
      // objective is not met.
      return e.kills_aircraft >= 3 && g.s.weapons.chaff_count == 9 &&
             g.s.weapons.flare_count == 9 && g.s.aircraft.missiles == 2;
    case 6:
      return destroyed(g, 12);
    default:
      return false;
  }
}

}  // namespace

void show_briefing(Game& g, int mission) {
  clear_message_box(g);
  const Briefing& b = kBriefings[mission];
  for (int i = 0; i < b.count; ++i)
    draw_message(g, b.lines[i].line, b.lines[i].col, b.lines[i].text);
  // Must follow the text lines, whose blanks would otherwise overwrite the digits.
  if (mission == 6) draw_number(g, 22, 26, kStrikeDistanceMiles, GlyphMode::Store);
  // Updated on every move of the highlight, so the list can simply return on Enter.
  g.s.menu.mission_number = static_cast<uint8_t>(mission);
}

void run_mission_list(Game& g) {
  uint8_t* keys = g.s.keyboard.key_state;
  reveal_full_picture(g);
  int i = 0;
  toggle_highlight(g, mission_box(i));
  show_briefing(g, i);
  for (;;) {
    // The key-state table is read directly here: a held arrow steps at the keyboard's
    // repeat rate, since each repeated make code sets the cleared state again.
    if (ctrl_q_down(g)) quit_program(g);
    int next = i;
    if (keys[kKeyUp]) {
      keys[kKeyUp] = 0;
      next = i == 0 ? kMissionCount - 1 : i - 1;
    } else if (keys[kKeyDown]) {
      keys[kKeyDown] = 0;
      next = i == kMissionCount - 1 ? 0 : i + 1;
    } else {
      keys[kKeyUp] = 0;
      keys[kKeyDown] = 0;
      if (keys[kKeyEnter]) return;
    }
    if (next != i) {
      toggle_highlight(g, mission_box(i));
      i = next;
      toggle_highlight(g, mission_box(i));
      show_briefing(g, i);
    }
    g.m->idle();
  }
}

void run_menu(Game& g) {
  MenuState& m = g.s.menu;
  // The Enter that left the previous game's last screen may still be set and would pick a type
  // immediately.
  g.s.keyboard.key_state[kKeyEnter] = 0;
  // Only the mission list changes this, so the other simulation types are tested against objective
  // 6, the object in slot 12.
  m.mission_number = 6;
  show_menu_picture(g);
  clear_message_box(g);
  draw_message(g, 25, 25, "  PLEASE SELECT THE TYPE OF");
  draw_message(g, 33, 25, "  SIMULATION YOU WOULD LIKE");
  const int type = choose_sim_type(g);
  m.sim_type = m.sim_type_cursor = static_cast<uint16_t>(type);
  m.skill_level = static_cast<uint16_t>(choose_skill(g));
  set_sim_options(g);
  // Enter is still down: the new-game set-up releases it.
}

void apply_menu_choices(Game& g) {
  // Points at the array itself, so it sees the flags set_sim_options writes next.
  const uint8_t* o = g.s.menu.sim_option;
  set_sim_options(g);
  if (o[kSimShowDemo]) start_replay(g);
  if (o[kSimCombatPractice]) airborne_start(g);
  if (o[kSimProduceDemo]) start_recording(g);
  if (o[kSimMission]) run_mission_list(g);
  if (o[kSimShowDemo]) load_demo_dialog(g);
}

void check_mission_objective(Game& g) {
  g.s.shell.mission_complete = objective_met(g) ? 1 : 0;
  // Cleared after the test because mission 3 reads it; a landing therefore counts for one check
  // only.
  g.s.menu.on_landing_site = 0;
}

}  // namespace vex
