#include "vex/world/objects.h"

#include <cstddef>
#include <cstring>

#include "vex/game.h"
#include "vex/render/sprites.h"
#include "vex/render/view_batch.h"
#include "vex/render/view_space.h"
#include "vex/world/radar_map.h"

namespace vex {

static_assert(offsetof(GameState, world) % kWorldAlign == 0,
              "the world block's fields stay aligned");

namespace {

constexpr uint8_t kGroupFirst[kTankGroups] = {0, 4, 8, 10};
constexpr uint8_t kGroupEnd[kTankGroups] = {4, 8, 10, 12};

// One axis of the site square: lo < p <= hi, each bound in p's own square.
bool axis_over_site(uint32_t p, uint32_t centre) {
  const uint32_t lo = centre - kSiteHalf;
  const uint32_t hi = centre + kSiteHalf;
  return same_square(lo, p) && local_part(lo) < local_part(p) && same_square(hi, p) &&
         local_part(p) <= local_part(hi);
}

void mark_not_projected(WorldWork& w, int slot) {
  w.screen[slot] = {kNotProjected, kNotProjected};
  w.camera[slot].forward.sign = kNotProjectedSign;
  w.camera[slot].lateral.sign = kNotProjectedSign;
  w.camera[slot].vertical.sign = kNotProjectedSign;
}

}  // namespace

uint8_t block_map_entry(const Game& g, int16_t col, int16_t row) {
  if (col < 0 || row < 0 || col >= kBlockCols || row >= kBlockRows) return 0;
  return g.s.world_work.block_map[row * kBlockCols + col];
}

void mark_block_surveyed(Game& g, int16_t col, int16_t row) {
  if (col < 0 || row < 0 || col >= kBlockCols || row >= kBlockRows) return;
  g.s.world_work.block_map[row * kBlockCols + col] = 1;
}

bool object_in_current_block(const Game& g, const WorldObject& o) {
  const WorldWork& w = g.s.world_work;
  return block_col_of(o.x) == w.current_block_col && block_row_of(o.z) == w.current_block_row;
}

bool site_in_current_block(const Game& g, const LandingSite& s) {
  const WorldWork& w = g.s.world_work;
  const int16_t col = static_cast<int16_t>(static_cast<int16_t>(square_part(s.x)) >> 1);
  return col == w.current_block_col && block_row_of(s.z) == w.current_block_row;
}

bool position_over_site(uint32_t x, uint32_t z, const LandingSite& s) {
  return axis_over_site(x, s.x) && axis_over_site(z, s.z);
}

void restore_world(Game& g) { g.s.world = kWorldTemplate; }

void objects_reset(Game& g) {
  WorldWork& w = g.s.world_work;
  for (uint8_t& b : w.block_map) b = 0;
  w.block_surveyed = 0;
  g.s.messages.timer[kMsgBlock] = 0;
  g.s.radar_map.blink_phase = 0;
  for (int k = 0; k < kTankGroups; ++k) {
    TankGroup& t = w.tank_groups[k];
    t.marker_facing = 0;
    t.first = kGroupFirst[k];
    t.current_member = kGroupFirst[k];
    t.end = kGroupEnd[k];
    t.destination = static_cast<uint8_t>(k);
  }
  w.block_map[0] = 1;  // block (0, 0), where the home base lies, is known
  // The last frame's projections: a new mission starts from none, as the first does.
  std::memset(w.screen, 0, sizeof w.screen);
  std::memset(w.camera, 0, sizeof w.camera);
  g.s.radar_map.map_just_cleared = 1;
  radar_map_reset(g);
}

void lay_out_sams(Game& g) {
  const WorldWork& w = g.s.world_work;
  const int layout = (w.current_block_col + w.current_block_row) & 7;
  const uint32_t ox =
      static_cast<uint32_t>(static_cast<int32_t>(w.current_block_col)) * kBlockWidth;
  const uint32_t oz =
      static_cast<uint32_t>(static_cast<int32_t>(w.current_block_row)) * kBlockHeight;
  for (int k = 0; k < kSamSites; ++k) {
    // Only the positions move: a destroyed site stays destroyed wherever it is laid out.
    WorldObject& o = g.s.world.objects[kSlotSamFirst + k];
    o.x = kSamLayoutTable[layout][k].x + ox;
    o.z = kSamLayoutTable[layout][k].z + oz;
  }
}

bool block_change(Game& g) {
  WorldWork& w = g.s.world_work;
  const int16_t col = block_col_of(g.s.aircraft.pos_x);
  const int16_t row = block_row_of(g.s.aircraft.pos_z);
  // One axis per run: a diagonal crossing is two changes on two successive runs.
  if (col != w.current_block_col) {
    w.current_block_col = col;
  } else if (row != w.current_block_row) {
    w.current_block_row = row;
  } else {
    return true;
  }
  clear_map(g);
  for (uint8_t& m : g.s.fighters.fighter_missiles) m = 2;
  lay_out_sams(g);
  if (w.current_block_col < 0 || w.current_block_row < 0) return false;  // flag kept
  w.block_surveyed = block_map_entry(g, w.current_block_col, w.current_block_row);
  return true;
}

void object_pass(Game& g) {
  WorldWork& w = g.s.world_work;
  // Every slot's position against the eye first, as the words the rotation takes (zero for a
  // slot out of range, and for the lanes past the last slot), then all of them rotated at once.
  static_assert(kObjectSlots <= kBatchSize);
  WordBatch words;
  bool in_range[kObjectSlots];
  bool far_by_distance[kObjectSlots];
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    const WorldObject& o = g.s.world.objects[slot];
    RelativeParts rel;
    in_range[slot] = relative_parts_object(g.s.aircraft, o.x, o.z, o.obj_altitude, &rel);
    if (!in_range[slot]) rel = {};
    far_by_distance[slot] = rel.far;
    words.north[slot] = whole_word(rel.north, rel.north_neg);
    words.east[slot] = whole_word(rel.east, rel.east_neg);
    words.up[slot] = whole_word(rel.up, rel.up_neg);
  }
  for (int i = kObjectSlots; i < kBatchSize; ++i) words.north[i] = words.east[i] = words.up[i] = 0;
  CoordBatch view;
  to_view_space_batch(g, words, kObjectSlots, &view);

  // Then every slot's camera and screen records, then the pictures of those projected: the
  // picture choice reads and writes nothing the positions are taken from.
  ProjectedObject projected[kObjectSlots];
  int count = 0;
  const bool altitude_band = altitude_far(g.s.aircraft);
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    if (!in_range[slot]) {
      mark_not_projected(w, slot);
      continue;
    }
    const bool far = far_by_distance[slot] || altitude_band;
    // From here the camera record is written whole; behind the eye it says so in its sign.
    ViewPoint& vp = w.camera[slot];
    batch_view_point(view, slot, &vp);
    int16_t sx = 0;
    int16_t sy = 0;
    if (batch_behind_eye(view, slot) || !project_view_point(vp, &sx, &sy)) {
      w.screen[slot] = {kNotProjected, kNotProjected};
      continue;
    }
    w.screen[slot] = {sy, sx};
    projected[count++] = {static_cast<uint8_t>(slot), static_cast<uint8_t>(far)};
  }
  queue_object_sprites(g, projected, count);
  // While the bomb impact flash is on, no object is drawn (the queue waits for the next frame).
  if ((g.s.weapons.impact_delay & 1) == 0) draw_sprite_queue(g);
}

void world_start_values(Game& g) {
  WorldWork& w = g.s.world_work;
  w.current_block_col = 0;
  w.current_block_row = 0;
  w.block_surveyed = 1;
  g.s.radar_map.blink_phase = 0;
  g.s.enemy.next_tank_slot = 39;
  g.s.radar_map.map_just_cleared = 1;
}

}  // namespace vex
