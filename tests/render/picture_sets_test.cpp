// The generated picture sets: their structure, sizes and that every picture shows something.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "vex/render/picture.h"

namespace vex {
namespace {

struct Header {
  uint16_t even, odd, w, h, t;
};
Header header(PictureRef r) {
  const uint8_t* d = picture_blocks[r.block].data;
  return {block_word(d, r.picture + kPicEvenRows), block_word(d, r.picture + kPicOddRows),
          block_word(d, r.picture + kPicWidth), block_word(d, r.picture + kPicRows),
          block_word(d, r.picture + kPicTransparent)};
}
int opaque_pixels(PictureRef r) {
  const Header hd = header(r);
  const uint8_t* d = picture_blocks[r.block].data;
  int n = 0;
  for (int i = 0; i < 2 * hd.w * hd.h; ++i)
    for (int p = 0; p < 4; ++p) n += ((d[hd.even + i] >> (6 - 2 * p)) & 3) != hd.t;
  return n;
}
std::pair<int, int> size_of(PictureSetId s, int rot, int level) {
  const Header hd = header(picture_of(s, rot, level));
  return {hd.w, hd.h};
}

TEST(PictureSets, EveryPictureIsWellFormedAndShowsSomething) {
  const int rotations[kPictureSetCount] = {4, 4, 4, 6, 6, 6, 6, 6, 4, 4, 4, 4, 4, 4, 1, 1, 1};
  for (int s = 0; s < kPictureSetCount; ++s) {
    EXPECT_EQ(picture_sets[s].count, rotations[s]) << s;
    int transparent = -1;
    for (int rot = 0; rot < picture_sets[s].count; ++rot)
      for (int level = 0; level < kLevels; ++level) {
        const PictureRef r = picture_of(static_cast<PictureSetId>(s), rot, level);
        ASSERT_LT(r.block, picture_block_count);
        const Header hd = header(r);
        const uint32_t size = picture_blocks[r.block].size;
        ASSERT_GE(hd.w, 1);
        ASSERT_GE(hd.h, 1);
        EXPECT_LE(hd.w, 80);
        EXPECT_EQ(hd.odd - hd.even, hd.w * hd.h) << s << "/" << rot << "/" << level;
        ASSERT_LE(hd.odd + hd.w * hd.h, size);
        if (transparent < 0) transparent = hd.t;
        EXPECT_EQ(hd.t, transparent) << "one transparent colour per set";
        // Even at the smallest level there is a mark to see.
        EXPECT_GE(opaque_pixels(r), 2) << s << "/" << rot << "/" << level;
      }
  }
}

TEST(PictureSets, LevelSizes) {
  // The tank's first rotation, level 0 to 15.
  const std::pair<int, int> tank[] = {{10, 14}, {10, 13}, {9, 12}, {8, 11}, {8, 10}, {7, 8},
                                      {6, 8},   {5, 7},   {5, 6},  {4, 4},  {3, 4},  {2, 3},
                                      {2, 2},   {1, 1},   {1, 1},  {1, 1}};
  for (int l = 0; l < kLevels; ++l) EXPECT_EQ(size_of(kSetTank, 0, l), tank[l]) << l;
  // The launch sequence shrinks from 19 x 15 to 2 x 2; the incoming shot grows from 4 x 2
  // (picture 15) to 38 x 22 (picture 0).
  EXPECT_EQ(size_of(kSetLaunch, 0, 0), std::make_pair(19, 15));
  EXPECT_EQ(size_of(kSetLaunch, 0, 15), std::make_pair(2, 2));
  EXPECT_EQ(size_of(kSetIncoming, 0, 15), std::make_pair(4, 2));
  EXPECT_EQ(size_of(kSetIncoming, 0, 0), std::make_pair(38, 22));
  for (PictureSetId s : {kSetLaunch, kSetIncoming, kSetTank, kSetBase, kSetFighterView4})
    for (int l = 1; l < kLevels; ++l) {
      EXPECT_LE(size_of(s, 0, l).first, size_of(s, 0, l - 1).first) << s << " " << l;
      EXPECT_LE(size_of(s, 0, l).second, size_of(s, 0, l - 1).second) << s << " " << l;
    }
}

TEST(PictureSets, FarPicturesKeepASilhouette) {
  // Every object that shrinks with distance still covers a good part of its picture at the far
  // levels, mostly in black (the colour that shows on sky, ground and cloud floor alike), so it
  // never thins to a smudge of a pixel or two.
  const PictureSetId sets[] = {kSetFighterView1, kSetFighterView2, kSetFighterView3,
                               kSetFighterView4, kSetSam,          kSetTank,
                               kSetTreePine,     kSetTreeRound,    kSetBase};
  for (PictureSetId s : sets)
    for (int rot = 0; rot < picture_sets[s].count; ++rot)
      for (int level = 9; level < kLevels; ++level) {
        const PictureRef r = picture_of(s, rot, level);
        const Header hd = header(r);
        const int area = 8 * hd.w * hd.h;
        const int opaque = opaque_pixels(r);
        EXPECT_GE(opaque, std::min(area / 2, 10)) << s << "/" << rot << "/" << level;
        int black = 0;
        const uint8_t* d = picture_blocks[r.block].data;
        for (int i = 0; i < 2 * hd.w * hd.h; ++i)
          for (int p = 0; p < 4; ++p) black += ((d[hd.even + i] >> (6 - 2 * p)) & 3) == 0;
        EXPECT_GE(2 * black, opaque) << s << "/" << rot << "/" << level;
      }
}

TEST(PictureSets, BlinkingAndAnimatedPicturesDiffer) {
  auto same = [](PictureRef a, PictureRef b) {
    return a.block == b.block && a.picture == b.picture;
  };
  // The two marker pictures differ at every level, so the blink shows even far away.
  for (int l = 0; l < kLevels; ++l) {
    const PictureRef a = picture_of(kSetMarkerA, 0, l), b = picture_of(kSetMarkerB, 0, l);
    const Header ha = header(a), hb = header(b);
    bool differ = ha.w != hb.w || ha.h != hb.h;
    for (int i = 0; !differ && i < 2 * ha.w * ha.h; ++i)
      differ =
          picture_blocks[a.block].data[ha.even + i] != picture_blocks[b.block].data[hb.even + i];
    EXPECT_TRUE(differ) << l;
  }
  // The lock box blinks between pictures 0 and 1; 3 is the armed box.
  EXPECT_FALSE(same(picture_of(kSetLockBox, 0, 0), picture_of(kSetLockBox, 0, 1)));
  EXPECT_FALSE(same(picture_of(kSetLockBox, 0, 0), picture_of(kSetLockBox, 0, 3)));
  // Eight distinct explosion frames.
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b)
      EXPECT_FALSE(same(picture_of(kSetExplosion, 0, a), picture_of(kSetExplosion, 0, b)))
          << a << " " << b;
}

}  // namespace
}  // namespace vex
