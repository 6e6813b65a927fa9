// The object sprite queue: the picture choice for each projected world object (type, roll,
// distance), and a depth-sorted queue drawn farthest first.
#pragma once

#include <cstdint>

#include "vex/render/fixmath.h"
#include "vex/render/picture.h"
#include "vex/world/objects.h"

namespace vex {

struct Game;

constexpr int kSpriteQueueSize = 40;
constexpr uint16_t kNoSprite = 0xFFFF;

// One queued picture, 14 bytes.
struct SpriteRecord {
  uint16_t next;     // next record in draw order, or kNoSprite
  int16_t y;         // anchor scanline (50 + sy)
  int16_t x;         // anchor column (160 + sx)
  uint16_t block;    // data block of the picture
  uint16_t picture;  // header offset of the picture
  int16_t depth;     // low 16 bits of forward: larger is farther
  uint16_t variant;  // Variant
};
static_assert(sizeof(SpriteRecord) == 14);

// The renderer's work area outside the state block.
struct SpriteWork {
  SpriteRecord queue[kSpriteQueueSize]{};
  uint16_t head = kNoSprite;  // farthest record
  uint16_t free_index = 0;    // next unused record
  // The object being queued, copied in by the object pass, and its slot number.
  WorldObject object{};
  uint16_t slot = 0;
  // For an enemy fighter: its view set (1..4) and the turned and mirror flags.
  uint8_t fighter_view = 1;
  uint8_t turned = 0;
  uint8_t mirror = 0;
};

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
// Queues one picture at an anchor, sorted by depth; false when culled or the queue is full.
bool queue_sprite(Game& g, int16_t sy, int16_t sx, PictureRef pic, Variant variant, int16_t depth);
// Draws every queued picture, farthest first, and empties the queue.
void draw_sprite_queue(Game& g);
// Clears the current-object area (at every mission start).
void clear_sprite_object(Game& g);

}  // namespace vex
