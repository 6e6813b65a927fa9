// Ground fire, incoming fire and the scenery around the aircraft: trees and clouds that follow
// the jet, tanks that shoot at a low flyer, shots that come in at altitude, and the hits they
// leave on four damage lamps.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct GroundFireState {
  uint8_t launch_step = 0;      // 0 none; 1..16 = frame of the missile-launch picture sequence
  uint8_t damage_level = 0;     // hits taken, 0..4; the fourth ends the mission
  uint8_t fire_interval = 0;    // working frames of ground fire until the next shot
  uint8_t shots_to_hit = 0;     // shots until the next one hits
  uint8_t scenery_clock = 0;    // scenery and ground fire act when its old value is odd
  uint8_t scenery_slot = 0;     // next scenery object to re-place, 0..6
  uint8_t tree_kind = 0;        // 0 or 1: the next tree is shape 7 or 8
  uint8_t incoming_step = 0;    // 0 none; 1..16 = frame of the incoming-shot sequence
  uint16_t incoming_timer = 0;  // frames until the next incoming-fire check
  int16_t incoming_x = 160;     // screen column of the incoming shot
};

// Screen places of the sequences and the fire rules.
constexpr int kSceneryObjects = 7;  // slots 0..6 are re-placed in turn
constexpr uint16_t kHighWorld = 10000;
constexpr uint16_t kIncomingPeriod = 1400;
constexpr int kIncomingFrames = 16;
constexpr int16_t kIncomingCentre = 160;
constexpr uint8_t kFireInterval = 30;
constexpr uint8_t kShotsToFirstHit = 20;
constexpr uint8_t kShotsPerHit = 5;
constexpr uint8_t kFatalHits = 4;

// Each new game: every counter 0, then fire interval 10, incoming timer 1400, shots 5 (the
// shell's start values then overwrite three of them).
void reset_ground_fire(Game& g);
// Start values of a new game: hits taken 0, tank-fire timers 30 and 20.
void ground_fire_start_values(Game& g);

// One more hit: its damage lamp lights, and the fourth ends the mission ("ENEMY FIRE").
void take_hit(Game& g);
// Damage lamp n (1..4) at the bottom right of the panel, its two colours exchanged.
void toggle_damage_lamp(Game& g, int n);

void incoming_fire_check(Game& g);
void scenery_and_ground_fire(Game& g);
void altitude_switch(Game& g);
// The missile-launch and incoming-shot picture sequences, drawn over the scene.
void draw_cockpit_sequences(Game& g);

// The two halves of a working frame of scenery_and_ground_fire.
void scenery_step(Game& g);
void ground_fire_step(Game& g);

}  // namespace vex
