#include "vex/render/sprites.h"

#include "vex/game.h"
#include "vex/render/picture.h"

namespace vex {

namespace {

// Upper ends (inclusive) of the 13 roll bands, in high bytes of roll (256 per turn).
constexpr uint8_t kRollBandEnd[13] = {9, 30, 51, 73, 94, 115, 137, 158, 179, 201, 222, 243, 255};

// The band of every high byte of roll, looked up once instead of searched for each object.
struct RollBands {
  uint8_t band[256];
};
constexpr RollBands make_roll_bands() {
  RollBands b{};
  int band = 0;
  for (int r = 0; r < 256; ++r) {
    while (r > kRollBandEnd[band]) ++band;
    b.band[r] = static_cast<uint8_t>(band);
  }
  return b;
}
constexpr RollBands kRollBands = make_roll_bands();

constexpr Variant N = Variant::Normal;
constexpr Variant X = Variant::MirrorX;
constexpr Variant Y = Variant::MirrorY;
constexpr Variant XY = Variant::MirrorXY;

// Table A: four rotations of a picture that is the same mirrored left to right; the
// rotations past 90 degrees come from flipping the upright ones.
constexpr RollChoice kTableA[13] = {{0, N},  {1, N},  {2, N}, {3, N}, {2, Y}, {1, Y}, {0, Y},
                                    {1, XY}, {2, XY}, {3, X}, {2, X}, {1, X}, {0, N}};
// Table B: six rotations of a picture with a facing (a fighter turned to the right); past
// 150 degrees the picture is turned over whole.
constexpr RollChoice kTableB[13] = {{0, N},  {1, N},  {2, N},  {3, N},  {4, N},  {5, N}, {0, XY},
                                    {1, XY}, {2, XY}, {3, XY}, {4, XY}, {5, XY}, {0, N}};
// Table C: the same picture mirrored (a fighter turned to the left). A mirrored picture
// rolled by r is the upright one rolled by -r and mirrored, so every band shows it mirrored.
// (Four bands of the old table showed the unmirrored picture there, so the fighter flipped
// its nose round in those bands; they are mended to the matching mirrored rotation.)
constexpr RollChoice kTableC[13] = {{0, X}, {5, Y}, {4, Y}, {3, Y}, {2, Y}, {1, Y}, {0, Y},
                                    {5, X}, {4, X}, {3, X}, {2, X}, {1, X}, {0, X}};

// Picture set of each object type modulo 16. Types 2, 6 and 7 share the pine tree (the
// enemy missile's record is never drawn), 8..11 the round tree.
constexpr PictureSetId kTypeTable[16] = {
    kSetMarkerA,  kSetMarkerB,   kSetTreePine,  kSetFighterView1, kSetSam,       kSetTank,
    kSetTreePine, kSetTreePine,  kSetTreeRound, kSetTreeRound,    kSetTreeRound, kSetTreeRound,
    kSetLaunch,   kSetExplosion, kSetCloud,     kSetBase};

constexpr uint16_t kTypeMarker = 0;
constexpr uint16_t kTypeFighter = 3;
constexpr uint16_t kTypeOwnMissile = 12;
constexpr uint16_t kTypeExplosion = 13;
constexpr uint16_t kHiddenBit = 0x8000;

inline FighterView view_of_fighter(uint8_t player_heading_hi, uint8_t fighter_heading) {
  const int d = static_cast<int8_t>(static_cast<uint8_t>(player_heading_hi - fighter_heading));
  const int ad = d < 0 ? -d : d;
  if (ad < 12) return {1, 0, 0};
  const uint8_t view = ad < 26 ? 2 : (ad < 40 ? 3 : 4);
  return {view, 1, static_cast<uint8_t>(d > 0 ? 1 : 0)};
}

// What the picture choice of every object shares within one frame.
struct SpriteFrame {
  RollChoice roll[3];    // the roll's rotation and variant in tables A, B and C
  uint16_t marker_type;  // the type a site marker takes this frame (it blinks)
  bool missile_flying;
  bool ace;   // the vertical distance counts
  bool high;  // above the clouds, where scenery shrinks faster
  uint8_t heading_hi;
};

inline RollChoice table_choice(RollTable table, int band) {
  switch (table) {
    case RollTable::B:
      return kTableB[band];
    case RollTable::C:
      return kTableC[band];
    case RollTable::A:
      break;
  }
  return kTableA[band];
}

inline SpriteFrame sprite_frame(const Game& g) {
  const int band = kRollBands.band[static_cast<uint16_t>(g.s.aircraft.roll) >> 8];
  return {{kTableA[band], kTableB[band], kTableC[band]},
          static_cast<uint16_t>(g.s.radar_map.blink_phase & 1),
          g.s.weapons.missile_flight != 0,
          g.s.menu.skill_level == kSkillAce,
          g.s.aircraft.altitude >= 10500,
          static_cast<uint8_t>(g.s.aircraft.heading >> 8)};
}

// distance_level, inline where every object is queued.
inline int level_of(const SpriteFrame& f, const ViewPoint& p, uint16_t type, uint16_t slot,
                    bool far) {
  uint32_t d = static_cast<uint32_t>(p.forward.mag) + p.lateral.mag;
  if (f.ace) d += p.vertical.mag;
  uint16_t a = static_cast<uint16_t>((d >> 8) & 0xFFFF);
  a = static_cast<uint16_t>(a >> 1);
  if (type == kTypeFighter) a = static_cast<uint16_t>(a >> 1);
  // Seen from above the clouds, scenery shrinks twice as fast.
  if (slot < 8 && f.high) a = static_cast<uint16_t>(a * 4);
  if (far) a = 30;
  a = static_cast<uint16_t>(a & ~1u);
  if (a > 30) a = 30;
  return a / 2;
}

// queue_sprite, inline where every object is queued.
inline bool push_sprite(Game& g, int16_t sy, int16_t sx, PictureRef pic, Variant variant,
                        int16_t depth) {
  const int y = 50 + sy;
  const int x = 160 + sx;
  if (y < 10 || y >= 110 || x < -140 || x >= 460) return false;
  SpriteWork& w = g.sprites;
  if (w.free_index >= kSpriteQueueSize) return false;
  const uint16_t index = w.free_index++;
  SpriteRecord& r = w.queue[index];
  r.y = static_cast<int16_t>(y);
  r.x = static_cast<int16_t>(x);
  r.block = pic.block;
  r.picture = pic.picture;
  r.info = pic.info;
  r.depth = depth;
  r.variant = static_cast<uint16_t>(variant);
  // Farthest first; an equal depth goes after the records already there.
  uint16_t* link = &w.head;
  while (*link != kNoSprite && w.queue[*link].depth >= depth) link = &w.queue[*link].next;
  r.next = *link;
  *link = index;
  return true;
}

// The picture choice for one object, and its queueing. `o` is the object's own record; the
// explosion's frame counter runs down in it (and in its world slot too when `o` is the
// current-object area's copy, kCopy, which also carries a fighter's view).
template <bool kCopy>
inline void queue_object(Game& g, const SpriteFrame& f, WorldObject& o, uint16_t slot,
                         const ViewPoint& p, int16_t sx, int16_t sy, bool far) {
  uint16_t k = o.shape;
  if (k == kTypeMarker) k = f.marker_type;
  PictureSetId set = kTypeTable[k & 15];
  PictureRef pic;
  Variant variant = Variant::Normal;

  if (k == kTypeOwnMissile) {
    if (!f.missile_flying) return;
    pic = picture_ref(set, 0, 15);
  } else if (k == kTypeExplosion) {
    if (o.state == 0) return;
    // The explosion's state is its frame counter: it runs down while it is seen.
    const uint16_t left = static_cast<uint16_t>(o.state - 1);
    o.state = left;
    if constexpr (kCopy) {
      if (slot < kObjectSlots) g.s.world.objects[slot].state = left;
    }
    pic = picture_ref(set, 0, left & 7);
  } else {
    if (o.state == 0 || (o.state & kHiddenBit)) return;
    RollTable table = RollTable::A;
    if (k == kTypeFighter) {
      static constexpr PictureSetId kViews[4] = {kSetFighterView1, kSetFighterView2,
                                                 kSetFighterView3, kSetFighterView4};
      FighterView fv{1, 0, 0};
      if constexpr (kCopy) {
        fv = {g.sprites.fighter_view, g.sprites.turned, g.sprites.mirror};
      } else if (slot >= kSlotFighterFirst && slot < kSlotFighterFirst + kFighters) {
        const FighterRecord& fr =
            g.s.world.fighter_records[kSlotFighterFirst + kFighters - 1 - slot];
        fv = view_of_fighter(f.heading_hi, fr.heading);
      }
      set = kViews[(fv.view - 1) & 3];
      table = fv.mirror ? RollTable::C : (fv.turned ? RollTable::B : RollTable::A);
    }
    const RollChoice rc = f.roll[static_cast<int>(table)];
    pic = picture_ref(set, rc.rotation, level_of(f, p, k, slot, far));
    variant = rc.variant;
  }
  push_sprite(g, sy, sx, pic, variant, static_cast<int16_t>(p.forward.mag));
}

}  // namespace

RollChoice roll_choice(RollTable table, uint8_t roll_hi) {
  return table_choice(table, kRollBands.band[roll_hi]);
}

FighterView fighter_view(uint8_t player_heading_hi, uint8_t fighter_heading) {
  return view_of_fighter(player_heading_hi, fighter_heading);
}

PictureSetId type_set(uint16_t type) { return kTypeTable[type & 15]; }

int distance_level(const Game& g, const ViewPoint& p, uint16_t type, uint16_t slot, bool far) {
  return level_of(sprite_frame(g), p, type, slot, far);
}

bool queue_sprite(Game& g, int16_t sy, int16_t sx, PictureRef pic, Variant variant, int16_t depth) {
  return push_sprite(g, sy, sx, pic, variant, depth);
}

void queue_object_sprite(Game& g, const ViewPoint& p, int16_t sx, int16_t sy, bool far) {
  SpriteWork& w = g.sprites;
  queue_object<true>(g, sprite_frame(g), w.object, w.slot, p, sx, sy, far);
}

void queue_object_sprites(Game& g, const ProjectedObject* objects, int count) {
  const SpriteFrame f = sprite_frame(g);
  const WorldWork& ww = g.s.world_work;
  for (int i = 0; i < count; ++i) {
    const ProjectedObject& po = objects[i];
    const ScreenRecord& at = ww.screen[po.slot];
    queue_object<false>(g, f, g.s.world.objects[po.slot], po.slot, ww.camera[po.slot], at.sx, at.sy,
                        po.far != 0);
  }
}

void draw_sprite_queue(Game& g) {
  SpriteWork& w = g.sprites;
  for (uint16_t i = w.head; i != kNoSprite && i < kSpriteQueueSize; i = w.queue[i].next) {
    const SpriteRecord& r = w.queue[i];
    draw_picture_ref(g, r.y, r.x, {r.block, r.picture, r.info},
                     static_cast<Variant>(r.variant & 3));
  }
  w.head = kNoSprite;
  w.free_index = 0;
}

void clear_sprite_object(Game& g) {
  SpriteWork& w = g.sprites;
  w.object = WorldObject{};
  w.slot = 0;
  w.fighter_view = 1;
  w.turned = 0;
  w.mirror = 0;
}

}  // namespace vex
