/*
 * Writes the state of the game as comma-separated text, one row per frame for the flight and one
 * row per object slot for the world. trace_open starts a file with its header line, trace_row
 * appends to whichever of the two sinks are open, and trace_close ends one. run_frame_steps calls
 * trace_row after the ground checks and before it handles a completed mission, so the completing
 * frame still gets its row with mission_complete at 1. The header, the format strings and the
 * argument lists are separate and must keep the same column order.
 */
#include "vex/shell/trace.h"

#include "vex/game.h"
#include "vex/platform/machine/machine.h"

namespace vex {

namespace {

// The trace columns of the menu choices, the damage count and the kill counters.
struct TraceColumns {
  // Plain unsigned members match the %u conversions whatever the width of the state fields they
  // are copied from.
  unsigned sim_type = 0, skill_level = 0, mission_number = 0;
  unsigned damage_level = 0;
  unsigned kills_aircraft = 0, kills_sam_sites = 0, kills_tanks = 0;
};

// The further columns: score, combat world, weapons, sound, joystick, demos.
struct MoreColumns {
  unsigned score = 0;
  // Signed, unlike the other members, so these two need %d in the row format.
  int current_block_col = 0, current_block_row = 0;
  unsigned site_selector = 0, site_steering = 0, lock_target = 0, lock_countdown = 0;
  unsigned missile_flight = 0, missile_target = 0, bomb_timer = 0;
  unsigned chaff_count = 0, flare_count = 0, chaff_out = 0, flares_out = 0;
  unsigned enemy_missile_life = 0, enemy_guidance = 0, fighter_launch_timer = 0;
  unsigned sam_lock_delay = 0, sam_launch_delay = 0, incoming_step = 0;
  unsigned sound_muted = 0, joystick_enabled = 0, demo_recording = 0, demo_replaying = 0;
  unsigned world_seed = 0;
};

// Gathers the second part of a flight row; a new column needs a member, a copy here, a conversion
// and argument in trace_row, and a name in trace_header.
MoreColumns more_columns(const Game& g) {
  const GameState& s = g.s;
  MoreColumns c;
  // The value left by the last compute_score, not a fresh sum, so it can lag behind the kill
  // counters in the same row.
  c.score = s.score.score;
  c.current_block_col = s.world_work.current_block_col;
  c.current_block_row = s.world_work.current_block_row;
  c.site_selector = s.controls.site_selector;
  c.site_steering = s.controls.modes.site_steering;
  c.lock_target = s.radar_map.lock_target;
  c.lock_countdown = s.radar_map.lock_countdown;
  c.missile_flight = s.weapons.missile_flight;
  c.missile_target = s.weapons.missile_target;
  c.bomb_timer = s.controls.latches.bomb_timer;
  c.chaff_count = s.weapons.chaff_count;
  c.flare_count = s.weapons.flare_count;
  c.chaff_out = s.weapons.chaff_out;
  c.flares_out = s.weapons.flares_out;
  c.enemy_missile_life = s.weapons.enemy_missile_life;
  c.enemy_guidance = s.weapons.enemy_guidance;
  c.fighter_launch_timer = s.fighters.fighter_launch_timer;
  c.sam_lock_delay = s.enemy.sam_lock_delay;
  c.sam_launch_delay = s.enemy.sam_launch_delay;
  c.incoming_step = s.ground_fire.incoming_step;
  c.sound_muted = s.sound.sound_muted;
  c.joystick_enabled = s.joystick.joystick_enabled;
  c.demo_recording = s.demo.demo_recording;
  c.demo_replaying = s.demo.demo_replaying;
  c.world_seed = s.fighters.world_seed;
  return c;
}

// One row per object slot for the world trace.
void objects_rows(const Game& g, std::FILE* f) {
  const GameState& s = g.s;
  // Every slot is written, destroyed objects included, so each frame adds exactly kObjectSlots
  // rows and a slot can be followed by its number.
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    const WorldObject& o = s.world.objects[slot];
    // x and z go through int32_t so that positions below zero print with a sign: the bits
    // 0xFFFF0000 come out as -65536. The flight trace prints pos_x and pos_z unsigned instead.
    std::fprintf(f, "%u,%d,%ld,%ld,%u,%u,%u\n", s.timer.frame_count, slot,
                 static_cast<long>(static_cast<int32_t>(o.x)),
                 static_cast<long>(static_cast<int32_t>(o.z)), o.obj_altitude, o.state, o.aux);
  }
}

TraceColumns trace_columns(const Game& g) {
  const GameState& s = g.s;
  TraceColumns c;
  c.sim_type = s.menu.sim_type;
  c.skill_level = s.menu.skill_level;
  c.mission_number = s.menu.mission_number;
  c.damage_level = s.ground_fire.damage_level;
  c.kills_aircraft = s.mission_end.kills_aircraft;
  c.kills_sam_sites = s.mission_end.kills_sam_sites;
  c.kills_tanks = s.mission_end.kills_tanks;
  return c;
}

}  // namespace

// Names the columns in the order trace_row prints them: 32 from frame to tone_hz in its first
// fprintf, then 25 from score to world_seed in its second. The text has no line end; trace_open
// adds it.
const char* trace_header() {
  return "frame,sim_type,skill_level,mission_number,altitude,speed,pitch,roll,heading,pos_x,pos_z,"
         "vsi,"
         "throttle,nozzle_angle,elevator,aileron,rudder,flaps,gear_up,brakes,on_ground,fuel,bombs,"
         "missiles,"
         "cannon_rounds,crash_reason,mission_complete,damage_level,kills_aircraft,kills_sam_sites,"
         "kills_tanks,"
         "tone_hz,"
         "score,current_block_col,current_block_row,site_selector,site_steering,lock_target,"
         "lock_countdown,missile_flight,missile_target,bomb_timer,chaff_count,flare_count,"
         "chaff_out,flares_out,enemy_missile_life,enemy_guidance,fighter_launch_timer,"
         "sam_lock_delay,sam_launch_delay,incoming_step,sound_muted,joystick_enabled,"
         "demo_recording,demo_replaying,world_seed";
}

const char* objects_header() { return "frame,slot,x,z,altitude,state,aux"; }

// Returns false with nothing written when the file cannot be opened. The caller must pass the
// header that belongs to the sink, trace_header or objects_header, since nothing here checks the
// match.
bool trace_open(TraceSink* t, const std::string& path, const char* header, const char* what) {
  if (!output_open(&t->out, path, what)) return false;
  std::fprintf(t->out.file, "%s\n", header);
  output_wrote(&t->out);
  return true;
}

void trace_close(TraceSink* t) { output_close(&t->out); }

void trace_row(Game& g) {
  // The two sinks are independent: this part comes before the early return below, so the object
  // trace works with no flight trace open.
  if (g.objects && g.objects->out.file) {
    objects_rows(g, g.objects->out.file);
    output_wrote(&g.objects->out);
  }
  TraceSink* t = g.trace;
  if (!t || !t->out.file) return;
  const GameState& s = g.s;
  const OwnAircraft& a = s.aircraft;
  const TraceColumns c = trace_columns(g);
  // Ends in a comma without a line end, because the second fprintf completes the row; nothing else
  // may be written to this file between them. new_game_setup sets frame_count back to 0, so frame
  // numbers repeat in a file that spans several games. The tone comes from the machine, not from
  // the game state.
  std::fprintf(t->out.file,
               "%u,%u,%u,%u,%u,%u,%d,%d,%u,%lu,%lu,%d,%u,%u,%d,%d,%d,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,"
               "%u,%u,%u,%u,%lu,",
               s.timer.frame_count, c.sim_type, c.skill_level, c.mission_number, a.altitude,
               a.speed, a.pitch, a.roll, a.heading, static_cast<unsigned long>(a.pos_x),
               static_cast<unsigned long>(a.pos_z), a.vsi, a.throttle, a.nozzle_angle, a.elevator,
               a.aileron, a.rudder, a.flaps, a.gear_up, a.brakes, s.flight.on_ground, a.fuel,
               a.bombs, a.missiles, a.cannon_rounds, s.shell.crash_reason, s.shell.mission_complete,
               c.damage_level, c.kills_aircraft, c.kills_sam_sites, c.kills_tanks,
               static_cast<unsigned long>(g.m->tone_hz()));
  const MoreColumns m = more_columns(g);
  std::fprintf(t->out.file,
               "%u,%d,%d,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u\n",
               m.score, m.current_block_col, m.current_block_row, m.site_selector, m.site_steering,
               m.lock_target, m.lock_countdown, m.missile_flight, m.missile_target, m.bomb_timer,
               m.chaff_count, m.flare_count, m.chaff_out, m.flares_out, m.enemy_missile_life,
               m.enemy_guidance, m.fighter_launch_timer, m.sam_lock_delay, m.sam_launch_delay,
               m.incoming_step, m.sound_muted, m.joystick_enabled, m.demo_recording,
               m.demo_replaying, m.world_seed);
  output_wrote(&t->out);
}

}  // namespace vex
