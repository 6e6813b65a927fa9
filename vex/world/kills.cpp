// The explosion record and the counting of kills by the gun and the bombs.
#include "vex/game.h"
#include "vex/shell/score.h"
#include "vex/world/enemy.h"
#include "vex/world/weapons_steps.h"

namespace vex {

namespace {
constexpr uint16_t kShapeExplosion = 13;
constexpr int kSlotTankEnd = kSlotTankFirst + 12;
constexpr int kSlotSamEnd = kSlotSamFirst + kSamSites;
constexpr int kSlotFighterEnd = kSlotFighterFirst + kFighters;
}  // namespace

void place_explosion(Game& g, const WorldObject& on, uint16_t frames) {
  WorldObject& e = g.s.world.objects[kSlotExplosion];
  e.x = on.x;
  e.z = on.z;
  e.obj_altitude = on.obj_altitude;
  e.aux = on.aux;
  e.shape = kShapeExplosion;
  e.state = frames;
}

// show_score is a call up into the shell: a kill is scored and the objective tested at once.
void count_kill(Game& g, int slot, bool by_gun) {
  MissionEndState& e = g.s.mission_end;
  if (slot >= kSlotTankFirst && slot < kSlotTankEnd) {
    ++e.kills_tanks;
    show_score(g);
  } else if (slot == kSlotBase) {
    g.s.shell.mission_complete = 1;
  } else if (slot >= kSlotSamFirst && slot < kSlotSamEnd) {
    ++e.kills_sam_sites;
    show_score(g);
  } else if (by_gun && slot >= kSlotFighterFirst && slot < kSlotFighterEnd) {
    // A fighter destroyed by a bomb is neither counted nor brought back.
    ++e.kills_aircraft;
    show_score(g);
    respawn_fighter(g, slot);
  }
}

}  // namespace vex
