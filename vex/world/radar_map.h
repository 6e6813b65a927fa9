// Panel map, radar and targeting: the centre display's map of the current block, the radar
// beside it, the missile lock-on, the "ENEMY IN SIGHT" cue and the landing-site actions.
//
// The map and the radar are drawn straight into screen memory; the lock box and the steering
// cue into the view.
#pragma once

#include <cstdint>

#include "vex/world/radar_map_state.h"

namespace vex {

struct Game;

// One half of the map step every frame, the halves alternating.
void map_step(Game& g);
// Clears the panel map (block change, key 6, a counted kill) and starts the "BLOCK" message.
void clear_map(Game& g);

// The missile lock-on and its lock box, after the object pass.
void lock_step(Game& g);
// "ENEMY IN SIGHT" while a fighter, SAM site or tank is close in the gun sight.
void enemy_in_sight_step(Game& g);

// The site chosen with Q, W, E or R: shown (in the air) or set where the aircraft stands.
void site_action(Game& g);
// The steering cue to the shown site, and "OVER GS" over it.
void site_steering_step(Game& g);

// Mission start: map position, parity, blips at their centres, lock countdown.
void radar_map_reset(Game& g);
// Mission start, with the message-window state: the player's map position and the two bar
// end marks go back to the map's top-left pixel.
void map_marks_reset(Game& g);

}  // namespace vex
