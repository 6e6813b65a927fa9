// The object sprite queue: the renderer's work area outside the state block.
#pragma once

#include <cstdint>

#include "vex/world/objects_state.h"

namespace vex {

constexpr int kSpriteQueueSize = 40;
constexpr uint16_t kNoSprite = 0xFFFF;

// One queued picture, 16 bytes.
struct SpriteRecord {
  uint16_t next;     // next record in draw order, or kNoSprite
  int16_t y;         // anchor scanline (50 + sy)
  int16_t x;         // anchor column (160 + sx)
  uint16_t block;    // data block of the picture
  uint16_t picture;  // header offset of the picture
  int16_t depth;     // low 16 bits of forward: larger is farther
  uint16_t variant;  // Variant
  uint16_t info;     // its record in picture_infos, or kNoPictureInfo
};
static_assert(sizeof(SpriteRecord) == 16);

// The renderer's work area outside the state block.
struct SpriteWork {
  SpriteRecord queue[kSpriteQueueSize]{};
  uint16_t head = kNoSprite;  // farthest record
  uint16_t free_index = 0;    // next unused record
  // The current-object area: the object queue_object_sprite queues and its slot number (the
  // object pass queues straight from the world slots instead).
  WorldObject object{};
  uint16_t slot = 0;
  // For an enemy fighter: its view set (1..4) and the turned and mirror flags.
  uint8_t fighter_view = 1;
  uint8_t turned = 0;
  uint8_t mirror = 0;
};

}  // namespace vex
