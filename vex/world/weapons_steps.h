// The parts of the weapons step and the rules the weapons share: the gun, the bombs, the
// countermeasures, the resupply, kill counting and the missiles' steering.
#pragma once

#include <cstdint>

#include "vex/world/objects_state.h"

namespace vex {

struct Game;

// The resupply of a newly set landing site, on the frame its supplies arrive.
void resupply_step(Game& g);
// The bomb sight, drawn while the impact prediction is shown.
void bomb_sight(Game& g);
// A falling bomb, its impact and the impact prediction while none falls.
void bomb_step(Game& g);
// The impact point the bombs would hit now (into impact_x, impact_z and the marker point).
void predict_impact(Game& g);
// The first present object from slot 12 to 39 near the impact point is destroyed.
void bomb_impact_test(Game& g);
// The gun's tracer, and the hit test when it has run its course.
void tracer_step(Game& g);
void gun_hit_test(Game& g);
// The chaff and flare dispensers.
void countermeasure_step(Game& g);

// The explosion record (slot 40) placed on an object, with its frame count.
void place_explosion(Game& g, const WorldObject& on, uint16_t frames);
// A kill by the gun or a bomb in this slot: counted, scored, a fighter brought back (gun only).
void count_kill(Game& g, int slot, bool by_gun);

// One axis of a missile's move towards a point: across squares a whole step in the square
// part's direction, inside one square a step unless the local parts are within the dead band.
uint32_t steer_axis(uint32_t from, uint32_t to, uint16_t step, uint16_t dead_band);
// Altitude towards a target altitude by a step, unless within the step.
uint16_t steer_altitude(uint16_t from, uint16_t to, uint16_t step);
// Within a radius on both horizontal axes (same squares) and within a vertical radius.
bool within(const WorldObject& a, uint32_t x, uint32_t z, uint16_t altitude, int32_t radius,
            int32_t vertical);

}  // namespace vex
