#include "vex/render/picture.h"
#include "vex/render/draw2d.h"
#include "vex/render/view_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace vex {
namespace {

// A data block holding one picture at offset 0: w bytes by h rows, pixel (x, s) of the
// picture (x 0..4w-1, scanline s 0..2h-1) given by `pix`.
template <typename F>
std::vector<uint8_t> make_picture(int w, int h, int transparent, F pix) {
  std::vector<uint8_t> d(kPictureHeaderBytes + 2 * w * h, 0);
  auto word = [&](int at, int v) {
    d[at] = static_cast<uint8_t>(v & 0xFF);
    d[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  word(kPicEvenRows, kPictureHeaderBytes);
  word(kPicOddRows, kPictureHeaderBytes + w * h);
  word(kPicWidth, w);
  word(kPicRows, h);
  word(kPicTransparent, transparent);
  for (int s = 0; s < 2 * h; ++s)
    for (int x = 0; x < 4 * w; ++x) {
      uint8_t& b = d[kPictureHeaderBytes + (s & 1) * w * h + (s >> 1) * w + x / 4];
      b = static_cast<uint8_t>(b | ((pix(x, s) & 3) << (6 - 2 * (x & 3))));
    }
  return d;
}

void fill(ViewBuffer& v, int colour) {
  std::memset(v.even_bank, colour_byte(colour), kViewBankBytes);
  std::memset(v.odd_bank, colour_byte(colour), kViewBankBytes);
}

// Where pixel (px, s) of a w x h picture lands, by the placement rules read pixel by pixel.
void place(int w, int h, Variant v, int x, int y, int px, int s, int* vx, int* vy) {
  const int left = x - 2 * w;
  const bool mx = v == Variant::MirrorX || v == Variant::MirrorXY;
  const bool my = v == Variant::MirrorY || v == Variant::MirrorXY;
  *vx = mx ? left + 4 * w + 3 - px : left + px;
  if (!my) {
    *vy = y - h / 2 + s;
  } else {
    const int yb = y + h / 2;
    *vy = (yb & 1) == 0 ? yb + 1 - s : yb - 1 - s;
  }
}

// The expected view after drawing over `before`, pixel by pixel, clipped to the view window.
std::unique_ptr<ViewBuffer> reference(const ViewBuffer& before, const std::vector<uint8_t>& pic,
                                      Variant v, int x, int y) {
  auto want = std::make_unique<ViewBuffer>(before);
  const int w = block_word(pic.data(), kPicWidth), h = block_word(pic.data(), kPicRows);
  const int t = block_word(pic.data(), kPicTransparent);
  for (int s = 0; s < 2 * h; ++s)
    for (int i = 0; i < 4 * w; ++i) {
      const uint8_t b = pic[kPictureHeaderBytes + (s & 1) * w * h + (s >> 1) * w + i / 4];
      const int c = (b >> (6 - 2 * (i & 3))) & 3;
      if (c == t) continue;
      int vx, vy;
      place(w, h, v, x, y, i, s, &vx, &vy);
      if (vx >= 0 && vx < 320 && vy >= 0 && vy < kViewLines)
        set_view_pixel(*want, vx, vy, static_cast<uint8_t>(c));
    }
  return want;
}

void expect_view(const ViewBuffer& view, const ViewBuffer& want, const char* what) {
  if (std::memcmp(&view, &want, sizeof view) == 0) return;
  int bad = 0;
  for (int yy = 0; yy < kViewLines && bad < 5; ++yy)
    for (int xx = 0; xx < 320 && bad < 5; ++xx)
      if (view_pixel(view, xx, yy) != view_pixel(want, xx, yy)) {
        ADD_FAILURE() << what << ": pixel " << xx << "," << yy << " is "
                      << int(view_pixel(view, xx, yy)) << ", want "
                      << int(view_pixel(want, xx, yy));
        ++bad;
      }
  if (bad == 0) ADD_FAILURE() << what << ": the spare rows changed";
}

// The bounding box of the pixels that differ from colour `back`.
struct Box {
  int x0 = 999, y0 = 999, x1 = -1, y1 = -1;
};
Box changed(const ViewBuffer& v, int back) {
  Box b;
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < 320; ++x)
      if (view_pixel(v, x, y) != back) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

TEST(Picture, PlacementOfATwoByTwoPicture) {
  const auto pic = make_picture(2, 2, 0, [](int, int) { return 3; });
  struct Case {
    Variant v;
    int y;
    Box want;
  } cases[] = {
      {Variant::Normal, 50, {96, 49, 103, 52}},
      {Variant::MirrorX, 50, {100, 49, 107, 52}},  // one byte further right
      {Variant::MirrorY, 50, {96, 47, 103, 50}},   // yb = 51 odd: scanlines 50 down to 47
      {Variant::MirrorY, 51, {96, 50, 103, 53}},   // yb = 52 even: scanlines 53 down to 50
      {Variant::MirrorXY, 50, {100, 47, 107, 50}},
  };
  for (const Case& c : cases) {
    auto view = std::make_unique<ViewBuffer>();
    fill(*view, 1);
    draw_picture_data(*view, static_cast<int16_t>(c.y), 100, pic.data(), pic.size(), 0, c.v);
    const Box b = changed(*view, 1);
    EXPECT_EQ(b.x0, c.want.x0) << int(c.v);
    EXPECT_EQ(b.x1, c.want.x1) << int(c.v);
    EXPECT_EQ(b.y0, c.want.y0) << int(c.v);
    EXPECT_EQ(b.y1, c.want.y1) << int(c.v);
  }
}

TEST(Picture, VariantsFlipThePixels) {
  // A picture whose every pixel differs: colour by position, none transparent (t = 0 unused).
  auto pix = [](int x, int s) { return 1 + (x * 3 + s * 5) % 3; };
  const auto pic = make_picture(3, 4, 0, pix);
  for (Variant v : {Variant::Normal, Variant::MirrorX, Variant::MirrorY, Variant::MirrorXY}) {
    for (int y : {40, 41}) {
      auto view = std::make_unique<ViewBuffer>();
      const auto want = reference(*view, pic, v, 151, y);
      draw_picture_data(*view, static_cast<int16_t>(y), 151, pic.data(), pic.size(), 0, v);
      expect_view(*view, *want, "variant");
    }
  }
  // MirrorX really reverses a row: the first source pixel ends up rightmost.
  auto view = std::make_unique<ViewBuffer>();
  draw_picture_data(*view, 50, 100, pic.data(), pic.size(), 0, Variant::MirrorX);
  EXPECT_EQ(view_pixel(*view, 100 - 6 + 4 + 11, 48), pix(0, 0));
}

TEST(Picture, TransparentColourShowsWhatIsBeneath) {
  // Pixels 0,1,2,3 repeated; colour 2 is transparent.
  const auto pic = make_picture(1, 1, 2, [](int x, int) { return x & 3; });
  auto view = std::make_unique<ViewBuffer>();
  fill(*view, 3);
  draw_picture_data(*view, 50, 100, pic.data(), pic.size(), 0, Variant::Normal);
  // left = 98: pixels 98..101 on scanlines 50 and 51.
  for (int s : {50, 51}) {
    EXPECT_EQ(view_pixel(*view, 98, s), 0);
    EXPECT_EQ(view_pixel(*view, 99, s), 1);
    EXPECT_EQ(view_pixel(*view, 100, s), 3);  // colour 2 not drawn
    EXPECT_EQ(view_pixel(*view, 101, s), 3);
    EXPECT_EQ(view_pixel(*view, 97, s), 3);
    EXPECT_EQ(view_pixel(*view, 102, s), 3);
  }
}

TEST(Picture, ClippedAtTheLeftEdgeKeepsItsScanlines) {
  // 4 bytes wide (16 pixels), 2 rows, anchored at x = 2: pixels -6..9, scanlines 49..52.
  const auto pic = make_picture(4, 2, 0, [](int, int) { return 2; });
  auto view = std::make_unique<ViewBuffer>();
  fill(*view, 1);
  draw_picture_data(*view, 50, 2, pic.data(), pic.size(), 0, Variant::Normal);
  const Box b = changed(*view, 1);
  EXPECT_EQ(b.x0, 0);
  EXPECT_EQ(b.x1, 9);
  EXPECT_EQ(b.y0, 49);
  EXPECT_EQ(b.y1, 52);
  // Every pixel of the box is drawn: no part of the picture wrapped onto the rows above.
  for (int y = 49; y <= 52; ++y)
    for (int x = 0; x <= 9; ++x) EXPECT_EQ(view_pixel(*view, x, y), 2);
}

// Every position, near and past every edge, every width, every variant: the drawing is
// exactly the pixel-by-pixel placement clipped to the view, whether or not the fast path
// runs. The view buffer is allocated alone so that the sanitizers catch any write past it;
// the spare rows in front of each bank must stay as they were.
TEST(Picture, DrawsExactlyTheClippedPictureWherever) {
  std::mt19937 rng(7);
  for (int w : {1, 2, 3, 5, 10, 39, 40, 41, 80}) {
    for (int h : {1, 2, 3, 12}) {
      const auto pic = make_picture(w, h, 1, [&](int, int) { return static_cast<int>(rng() % 4); });
      for (Variant v : {Variant::Normal, Variant::MirrorX, Variant::MirrorY, Variant::MirrorXY}) {
        // Anchors where the first or last line of either bank is the view's first or last.
        std::vector<int> edge_ys;
        for (int e = -2; e <= 2; ++e)
          for (int y : {h / 2, 3 * h / 2, kViewLines - 3 * h / 2, kViewLines - h / 2})
            edge_ys.push_back(y + e);
        for (int x = -4 * w - 8; x < 330 + 4 * w; x += (w > 10 ? 3 : 1)) {
          const int y = x % 5 == 0 ? edge_ys[(x / 5 + 100) % edge_ys.size()]
                                   : static_cast<int>(rng() % 140) - 15;
          auto view = std::make_unique<ViewBuffer>();
          fill(*view, 1);
          std::memset(view->even_spare, 0x5A, kViewSpareBytes);
          std::memset(view->odd_spare, 0xA5, kViewSpareBytes);
          const auto want = reference(*view, pic, v, x, y);
          draw_picture_data(*view, static_cast<int16_t>(y), static_cast<int16_t>(x), pic.data(),
                            pic.size(), 0, v);
          expect_view(*view, *want, "sweep");
          if (HasFailure()) {
            ADD_FAILURE() << "w " << w << " h " << h << " x " << x << " y " << y << " variant "
                          << int(v);
            return;
          }
        }
      }
    }
  }
}

TEST(Picture, ABadReferenceDrawsNothing) {
  auto pic = make_picture(2, 2, 0, [](int, int) { return 3; });
  auto view = std::make_unique<ViewBuffer>();
  // Bitmaps said to lie past the end of the block.
  pic[kPicOddRows] = 0xF0;
  draw_picture_data(*view, 50, 100, pic.data(), pic.size(), 0, Variant::Normal);
  draw_picture_data(*view, 50, 100, pic.data(), pic.size(), static_cast<uint16_t>(pic.size() - 4),
                    Variant::Normal);
  EXPECT_EQ(changed(*view, 0).x1, -1);
}

}  // namespace
}  // namespace vex
