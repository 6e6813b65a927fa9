#include "vex/shell/trace.h"

#include "vex/platform/machine.h"
#include "vex/shell/game.h"

namespace vex {

namespace {

// The trace columns of the menu choices, the damage count and the kill counters.
struct TraceColumns {
  unsigned sim_type = 0, skill_level = 0, mission_number = 0;
  unsigned damage_level = 0;
  unsigned kills_aircraft = 0, kills_sam_sites = 0, kills_tanks = 0;
};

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

const char* trace_header() {
  return "frame,sim_type,skill_level,mission_number,altitude,speed,pitch,roll,heading,pos_x,pos_z,"
         "vsi,"
         "throttle,nozzle_angle,elevator,aileron,rudder,flaps,gear_up,brakes,on_ground,fuel,bombs,"
         "missiles,"
         "cannon_rounds,crash_reason,mission_complete,damage_level,kills_aircraft,kills_sam_sites,"
         "kills_tanks,"
         "tone_hz";
}

bool trace_open(TraceSink* t, const std::string& path) {
  if (!output_open(&t->out, path, "trace file")) return false;
  std::fprintf(t->out.file, "%s\n", trace_header());
  output_wrote(&t->out);
  return true;
}

void trace_close(TraceSink* t) { output_close(&t->out); }

void trace_row(Game& g) {
  TraceSink* t = g.m ? g.m->trace : nullptr;
  if (!t || !t->out.file) return;
  const GameState& s = g.s;
  const OwnAircraft& a = s.aircraft;
  const TraceColumns c = trace_columns(g);
  std::fprintf(t->out.file,
               "%u,%u,%u,%u,%u,%u,%d,%d,%u,%lu,%lu,%d,%u,%u,%d,%d,%d,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,"
               "%u,%u,%u,%u,%lu\n",
               s.timer.frame_count, c.sim_type, c.skill_level, c.mission_number, a.altitude,
               a.speed, a.pitch, a.roll, a.heading, static_cast<unsigned long>(a.pos_x),
               static_cast<unsigned long>(a.pos_z), a.vsi, a.throttle, a.nozzle_angle, a.elevator,
               a.aileron, a.rudder, a.flaps, a.gear_up, a.brakes, s.flight.on_ground, a.fuel,
               a.bombs, a.missiles, a.cannon_rounds, s.shell.crash_reason, s.shell.mission_complete,
               c.damage_level, c.kills_aircraft, c.kills_sam_sites, c.kills_tanks,
               static_cast<unsigned long>(g.m->tone_hz()));
  output_wrote(&t->out);
}

}  // namespace vex
