// State of the ground fire.
#pragma once

#include <cstdint>

namespace vex {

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

}  // namespace vex
