#include "vex/render/sprites.h"
#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/render/picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/fixture.h"

namespace vex {
namespace {

// The records of the queue in draw order.
std::vector<int> order(const Game& g) {
  std::vector<int> out;
  for (uint16_t i = g.sprites.head; i != kNoSprite; i = g.sprites.queue[i].next) out.push_back(i);
  return out;
}

ViewPoint ahead(uint16_t forward, uint16_t lateral, uint16_t vertical = 0) {
  return {{forward, 0}, {lateral, 0}, {vertical, 0}};
}

TEST(RollTables, BandsOfTableA) {
  struct Case {
    uint8_t roll_hi;
    uint8_t rotation;
    Variant variant;
  } cases[] = {
      {0, 0, Variant::Normal},    {9, 0, Variant::Normal},     {10, 1, Variant::Normal},
      {73, 3, Variant::Normal},   {74, 2, Variant::MirrorY},   {100, 1, Variant::MirrorY},
      {137, 0, Variant::MirrorY}, {138, 1, Variant::MirrorXY}, {179, 2, Variant::MirrorXY},
      {180, 3, Variant::MirrorX}, {200, 3, Variant::MirrorX},  {243, 1, Variant::MirrorX},
      {244, 0, Variant::Normal},  {255, 0, Variant::Normal},
  };
  for (const Case& c : cases) {
    const RollChoice rc = roll_choice(RollTable::A, c.roll_hi);
    EXPECT_EQ(rc.rotation, c.rotation) << int(c.roll_hi);
    EXPECT_EQ(rc.variant, c.variant) << int(c.roll_hi);
  }
}

// How a picture is shown on the screen: turned clockwise by `angle`, after being mirrored
// left to right when `flip` is set.
struct Orientation {
  int angle;
  bool flip;
  bool operator==(const Orientation&) const = default;
};

// Normal = I, MirrorX = S (flip), MirrorY = R(180) S, MirrorXY = R(180); a rotation k turns
// by 30k. The shown picture is variant * R(30k): with S R(a) = R(-a) S.
Orientation shown(RollChoice rc) {
  int a = 30 * rc.rotation;
  bool flip = false;
  switch (rc.variant) {
    case Variant::Normal:
      break;
    case Variant::MirrorX:
      a = -a;
      flip = true;
      break;
    case Variant::MirrorY:
      a = 180 - a;
      flip = true;
      break;
    case Variant::MirrorXY:
      a = 180 + a;
      break;
  }
  return {((a % 360) + 360) % 360, flip};
}

TEST(RollTables, BShowsTheRollAndCTheMirroredPicture) {
  // The 13 roll bands stand for the multiples of 30 degrees (256 steps a turn).
  const int band_start[] = {0, 10, 31, 52, 74, 95, 116, 138, 159, 180, 202, 223, 244, 256};
  for (int r = 0; r < 256; ++r) {
    int band = 0;
    while (r >= band_start[band + 1]) ++band;
    const int band_angle = 30 * band % 360;
    const Orientation b = shown(roll_choice(RollTable::B, static_cast<uint8_t>(r)));
    const Orientation c = shown(roll_choice(RollTable::C, static_cast<uint8_t>(r)));
    EXPECT_EQ(b, (Orientation{band_angle, false})) << r;
    // The mirrored picture turned by the same roll: R(a) S.
    EXPECT_EQ(c, (Orientation{band_angle, true})) << r;
    // Table A serves pictures that are the same mirrored, so only the angle counts.
    EXPECT_EQ(shown(roll_choice(RollTable::A, static_cast<uint8_t>(r))).angle, band_angle) << r;
  }
}

TEST(SpriteLevel, DistanceRule) {
  struct Case {
    ViewPoint p;
    uint16_t type, slot;
    bool far;
    uint8_t skill;
    uint16_t altitude;
    int level;
  } cases[] = {
      {ahead(3000, 500), 5, 30, false, 1, 64, 3},
      {ahead(20000, 0), 5, 30, false, 1, 64, 15},
      {ahead(1023, 0), 5, 30, false, 1, 64, 0},
      {ahead(1024, 0), 5, 30, false, 1, 64, 1},
      {ahead(3000, 500, 2000), 5, 30, false, 1, 64, 3},  // vertical counts only for "ACE"
      {ahead(3000, 500, 2000), 5, 30, false, 2, 64, 5},
      {ahead(3000, 500), 3, 16, false, 1, 12000, 1},   // fighters at half rate
      {ahead(3000, 500), 14, 3, false, 1, 12000, 12},  // scenery above 10500: 4 times, even levels
      {ahead(3000, 500), 14, 3, false, 1, 10499, 3},
      {ahead(3000, 500), 5, 30, true, 1, 64, 15},  // far
      {ahead(200, 100), 5, 30, true, 1, 64, 15},
  };
  test::TestGame t;
  for (const Case& c : cases) {
    t.s().menu.skill_level = c.skill;
    t.s().aircraft.altitude = c.altitude;
    EXPECT_EQ(distance_level(t.g(), c.p, c.type, c.slot, c.far), c.level)
        << c.p.forward.mag << " type " << c.type << " slot " << c.slot;
  }
}

TEST(SpriteQueue, FarthestFirstAndEqualDepthsInArrivalOrder) {
  test::TestGame t;
  const PictureRef pic = picture_of(kSetTank, 0, 15);
  const int16_t depths[] = {500, 900, 500, 100, 900, 700};
  for (int16_t d : depths) ASSERT_TRUE(queue_sprite(t.g(), 0, 0, pic, Variant::Normal, d));
  // 900 (record 1, then 4), 700 (5), 500 (0, then 2), 100 (3).
  EXPECT_EQ(order(t.g()), (std::vector<int>{1, 4, 5, 0, 2, 3}));
  // Depths are compared as signed numbers: 40000 is taken as negative, the nearest.
  ASSERT_TRUE(queue_sprite(t.g(), 0, 0, pic, Variant::Normal, static_cast<int16_t>(40000)));
  EXPECT_EQ(order(t.g()).back(), 6);
}

TEST(SpriteQueue, NearerDrawnOverFarther) {
  test::TestGame t;
  // Two pictures on the same spot: the nearer one queued first still ends up on top.
  const PictureRef near = picture_of(kSetMarkerA, 0, 3);
  const PictureRef far = picture_of(kSetMarkerB, 0, 3);
  queue_sprite(t.g(), 0, 0, near, Variant::Normal, 1000);
  queue_sprite(t.g(), 0, 0, far, Variant::Normal, 3000);
  draw_sprite_queue(t.g());
  std::vector<uint8_t> both(320 * kViewLines);
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < 320; ++x) both[y * 320 + x] = view_pixel(t.g().view, x, y);
  test::TestGame u;
  draw_picture(u.g(), 50, 160, far.block, far.picture, Variant::Normal);
  draw_picture(u.g(), 50, 160, near.block, near.picture, Variant::Normal);
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(both[y * 320 + x], view_pixel(u.g().view, x, y)) << x << "," << y;
  EXPECT_EQ(t.g().sprites.head, kNoSprite);
  EXPECT_EQ(t.g().sprites.free_index, 0);
}

// Every picture of every set drawn from the record read at start-up is the picture its header
// gives, wherever it stands (in the view, over each edge, off it) and in every variant; a
// reference whose record is not its own is drawn from its header.
TEST(SpriteQueue, StartUpRecordsDrawWhatTheHeadersSay) {
  test::TestGame t, u;
  std::mt19937 rng(11);
  auto same = [&](const char* what, PictureRef r, int x, int y, Variant v) {
    std::memset(&t.g().view, 0x1B, sizeof t.g().view);
    std::memset(&u.g().view, 0x1B, sizeof u.g().view);
    draw_picture_ref(t.g(), static_cast<int16_t>(y), static_cast<int16_t>(x), r, v);
    draw_picture(u.g(), static_cast<int16_t>(y), static_cast<int16_t>(x), r.block, r.picture, v);
    if (std::memcmp(&t.g().view, &u.g().view, sizeof t.g().view) == 0) return true;
    ADD_FAILURE() << what << ": block " << r.block << " picture " << r.picture << " at " << x << ","
                  << y << " variant " << int(v);
    return false;
  };
  for (int s = 0; s < kPictureSetCount; ++s)
    for (int rot = 0; rot < picture_sets[s].count; ++rot)
      for (int level = 0; level < kLevels; ++level) {
        const PictureRef r = picture_of(static_cast<PictureSetId>(s), rot, level);
        ASSERT_NE(r.info, kNoPictureInfo);
        for (int i = 0; i < 24; ++i) {
          const int x = static_cast<int>(rng() % 420) - 50;
          const int y = static_cast<int>(rng() % 170) - 30;
          if (!same("record", r, x, y, static_cast<Variant>(i & 3))) return;
        }
      }
  // Records that are not the reference's own: another picture's, none, past the table.
  const PictureRef tank = picture_of(kSetTank, 0, 2);
  for (uint16_t info :
       {picture_of(kSetTank, 0, 3).info, kNoPictureInfo, static_cast<uint16_t>(kPictureInfos),
        static_cast<uint16_t>(kPictureInfos - 1)})
    for (Variant v : {Variant::Normal, Variant::MirrorXY})
      if (!same("foreign record", {tank.block, tank.picture, info}, 160, 50, v)) return;
  // And a reference to no picture at all draws nothing.
  if (!same("no block", {picture_block_count, 0, tank.info}, 160, 50, Variant::Normal)) return;
}

TEST(SpriteQueue, FortyRecordsAtMost) {
  test::TestGame t;
  const PictureRef pic = picture_of(kSetTank, 0, 15);
  for (int i = 0; i < kSpriteQueueSize; ++i)
    ASSERT_TRUE(queue_sprite(t.g(), 0, static_cast<int16_t>(i), pic, Variant::Normal, 100));
  EXPECT_FALSE(queue_sprite(t.g(), 0, 0, pic, Variant::Normal, 30000));  // the 41st
  EXPECT_EQ(order(t.g()).size(), 40u);
  EXPECT_EQ(order(t.g()).front(), 0);
}

TEST(SpriteQueue, AnchorCull) {
  struct Case {
    int16_t sy, sx;
    bool queued;
  } cases[] = {{-41, 0, false}, {-40, 0, true},   {59, 0, true},  {60, 0, false},
               {0, -300, true}, {0, -301, false}, {0, 299, true}, {0, 300, false}};
  for (const Case& c : cases) {
    test::TestGame t;
    EXPECT_EQ(queue_sprite(t.g(), c.sy, c.sx, picture_of(kSetTank, 0, 0), Variant::Normal, 10),
              c.queued)
        << c.sy << "," << c.sx;
  }
}

// The queued record for one object in the current-object area.
struct Queued {
  bool queued;
  SpriteRecord r;
};
Queued queue_one(test::TestGame& t, WorldObject o, uint16_t slot, ViewPoint p = ahead(3000, 500)) {
  t.g().sprites.object = o;
  t.g().sprites.slot = slot;
  queue_object_sprite(t.g(), p, 10, 5, false);
  if (t.g().sprites.free_index == 0) return {false, {}};
  return {true, t.g().sprites.queue[0]};
}

TEST(SpriteChoice, ObjectTypes) {
  const WorldObject tank{0, 0, 73, 0, 5, 3};
  {
    test::TestGame t;
    const Queued q = queue_one(t, tank, 30);
    ASSERT_TRUE(q.queued);
    const PictureRef want = picture_of(kSetTank, 0, 3);
    EXPECT_EQ(q.r.block, want.block);
    EXPECT_EQ(q.r.picture, want.picture);
    EXPECT_EQ(q.r.y, 55);
    EXPECT_EQ(q.r.x, 170);
    EXPECT_EQ(q.r.depth, 3000);
  }
  {
    // Rolled: rotation and variant from table A.
    test::TestGame t;
    t.s().aircraft.roll = static_cast<int16_t>(200 << 8);
    const Queued q = queue_one(t, tank, 30);
    EXPECT_EQ(q.r.picture, picture_of(kSetTank, 3, 3).picture);
    EXPECT_EQ(q.r.variant, static_cast<uint16_t>(Variant::MirrorX));
  }
  for (uint16_t state : {uint16_t{0}, uint16_t{0x8003}}) {
    // Destroyed and hidden objects are not drawn.
    test::TestGame t;
    WorldObject o = tank;
    o.state = state;
    EXPECT_FALSE(queue_one(t, o, 30).queued) << state;
  }
  for (uint8_t phase : {0, 1}) {
    // The site markers blink between two pictures.
    test::TestGame t;
    t.s().radar_map.blink_phase = phase;
    const Queued q = queue_one(t, WorldObject{0, 0, 63, 0, 0, 3}, 8);
    EXPECT_EQ(q.r.block, picture_of(phase ? kSetMarkerB : kSetMarkerA, 0, 3).block);
  }
}

TEST(SpriteChoice, PlayerMissileOnlyInFlight) {
  const WorldObject missile{0, 0, 1024, 0, 12, 0};  // its state plays no part
  test::TestGame t;
  EXPECT_FALSE(queue_one(t, missile, 14).queued);
  t.s().weapons.missile_flight = 200;
  const Queued q = queue_one(t, missile, 14, ahead(500, 0));
  ASSERT_TRUE(q.queued);
  EXPECT_EQ(q.r.picture, picture_of(kSetLaunch, 0, 15).picture);  // always the smallest
  EXPECT_EQ(q.r.variant, static_cast<uint16_t>(Variant::Normal));
}

TEST(SpriteChoice, ExplosionRunsDownWhileSeen) {
  test::TestGame t;
  t.s().world.objects[kSlotExplosion] = {0, 0, 100, 0, 13, 8};
  const Queued q = queue_one(t, t.s().world.objects[kSlotExplosion], kSlotExplosion);
  ASSERT_TRUE(q.queued);
  EXPECT_EQ(t.s().world.objects[kSlotExplosion].state, 7);  // written back to its slot
  EXPECT_EQ(q.r.picture, picture_of(kSetExplosion, 0, 7).picture);
  // Off the view it still counts down, but is not queued.
  t.g().sprites = SpriteWork{};
  t.g().sprites.object = t.s().world.objects[kSlotExplosion];
  t.g().sprites.slot = kSlotExplosion;
  queue_object_sprite(t.g(), ahead(3000, 0), 0, 80, false);
  EXPECT_EQ(t.s().world.objects[kSlotExplosion].state, 6);
  EXPECT_EQ(t.g().sprites.free_index, 0);
  // At 0 it is gone.
  test::TestGame u;
  EXPECT_FALSE(queue_one(u, WorldObject{0, 0, 100, 0, 13, 0}, kSlotExplosion).queued);
}

TEST(FighterView, RelativeHeading) {
  struct Case {
    uint8_t player, fighter;
    FighterView want;
  } cases[] = {
      {0, 0, {1, 0, 0}},   {11, 0, {1, 0, 0}},  {0, 11, {1, 0, 0}},   {12, 0, {2, 1, 1}},
      {0, 12, {2, 1, 0}},  {25, 0, {2, 1, 1}},  {26, 0, {3, 1, 1}},   {39, 0, {3, 1, 1}},
      {40, 0, {4, 1, 1}},  {0, 40, {4, 1, 0}},  {127, 0, {4, 1, 1}},  {128, 0, {4, 1, 0}},
      {5, 250, {1, 0, 0}}, {250, 5, {1, 0, 0}}, {20, 250, {3, 1, 1}},  // headings wrap
  };
  for (const Case& c : cases) {
    const FighterView v = fighter_view(c.player, c.fighter);
    EXPECT_EQ(v.view, c.want.view) << int(c.player) << " " << int(c.fighter);
    EXPECT_EQ(v.turned, c.want.turned) << int(c.player) << " " << int(c.fighter);
    EXPECT_EQ(v.mirror, c.want.mirror) << int(c.player) << " " << int(c.fighter);
  }
}

TEST(SpriteChoice, FighterViewsAndTables) {
  const WorldObject fighter{0, 0, 16000, 0, 3, 3};
  struct Case {
    uint8_t view, turned, mirror;
    PictureSetId set;
    RollTable table;
  } cases[] = {{1, 0, 0, kSetFighterView1, RollTable::A},
               {2, 1, 0, kSetFighterView2, RollTable::B},
               {3, 1, 1, kSetFighterView3, RollTable::C},
               {4, 1, 1, kSetFighterView4, RollTable::C}};
  for (const Case& c : cases) {
    test::TestGame t;
    t.s().aircraft.roll = static_cast<int16_t>(100 << 8);
    t.g().sprites.fighter_view = c.view;
    t.g().sprites.turned = c.turned;
    t.g().sprites.mirror = c.mirror;
    const Queued q = queue_one(t, fighter, 16, ahead(6000, 0));
    ASSERT_TRUE(q.queued);
    const RollChoice rc = roll_choice(c.table, 100);
    const PictureRef want =
        picture_of(c.set, rc.rotation, 2);  // a fighter's level steps every 2048
    EXPECT_EQ(q.r.block, want.block) << int(c.view);
    EXPECT_EQ(q.r.picture, want.picture) << int(c.view);
    EXPECT_EQ(q.r.variant, static_cast<uint16_t>(rc.variant)) << int(c.view);
  }
}

}  // namespace
}  // namespace vex
