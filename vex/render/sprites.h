// The object sprite queue: the picture choice for each projected world object (type, roll,
// distance), and a depth-sorted queue drawn farthest first.
#pragma once

#include <cstdint>

#include "vex/render/fixmath_state.h"
#include "vex/render/picture.h"
#include "vex/render/sprites_state.h"

namespace vex {

struct Game;

// The roll variant tables: the high byte of roll picks a rotation and a drawing variant.
enum class RollTable : uint8_t { A, B, C };
struct RollChoice {
  uint8_t rotation;
  Variant variant;
};
RollChoice roll_choice(RollTable table, uint8_t roll_hi);

// The picture set drawn for object type k (modulo 16), markers and fighters aside.
PictureSetId type_set(uint16_t type);

// Distance level 0..15 of an object (the distance rule of the queue).
int distance_level(const Game& g, const ViewPoint& p, uint16_t type, uint16_t slot, bool far);

// Chooses the picture of the object in the current-object area and queues it.
void queue_object_sprite(Game& g, const ViewPoint& p, int16_t sx, int16_t sy, bool far);
// The view set (1..4) and flags of an enemy fighter from its heading byte.
struct FighterView {
  uint8_t view;
  uint8_t turned;
  uint8_t mirror;
};
FighterView fighter_view(uint8_t player_heading_hi, uint8_t fighter_heading);

// An object the object pass projected: its slot and whether it is far.
struct ProjectedObject {
  uint8_t slot;
  uint8_t far;
};
// queue_object_sprite for each of them in turn, straight from its world slot, camera record
// and screen record, an enemy fighter's view from its heading (the current-object area is left
// alone).
void queue_object_sprites(Game& g, const ProjectedObject* objects, int count);
// Queues one picture at an anchor, sorted by depth; false when culled or the queue is full.
bool queue_sprite(Game& g, int16_t sy, int16_t sx, PictureRef pic, Variant variant, int16_t depth);
// Draws every queued picture, farthest first, and empties the queue.
void draw_sprite_queue(Game& g);
// Clears the current-object area (at every mission start).
void clear_sprite_object(Game& g);

}  // namespace vex
