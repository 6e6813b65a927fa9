// Writes a picture sheet (PNG) of every picture set: one panel per set (in the order of
// PictureSetId, laid out in rows), in it one row per rotation and the pictures of the chosen
// levels left to right, each shown over the sky colour and over the ground colour of the
// flight palette.
//
// Usage: sprite_sheet OUT.png [all | levels=L,L,...] [set=N] [rotations=K] [scale=X,Y] [width=W]
//   all          all 16 levels instead of 0, 3, 7 and 15 (levels= picks them)
//   set=N        only picture set N
//   rotations=K  only the first K rotations of each set
//   scale=X,Y  sheet pixels per screen pixel (default 2,2; 5,6 shows the screen's aspect)
//   width=W    width of a row of panels, in screen pixels (default 900)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vex/platform/machine/png_write.h"
#include "vex/render/picture.h"

namespace {

// The flight palette: black, cyan, brown, light grey.
constexpr uint8_t kPalette[4][3] = {
    {0, 0, 0}, {0, 0xAA, 0xAA}, {0xAA, 0x55, 0}, {0xAA, 0xAA, 0xAA}};
constexpr uint8_t kSheetBack[3] = {0x30, 0x30, 0x50};
constexpr uint8_t kPanelBack[3] = {0x48, 0x48, 0x70};
constexpr int kGap = 4;  // screen pixels between pictures

int g_sx = 2, g_sy = 2;

struct Canvas {
  int w, h;
  std::vector<uint8_t> rgb;
  Canvas(int w_, int h_) : w(w_), h(h_), rgb(static_cast<size_t>(w_) * h_ * 3) {
    for (int i = 0; i < w * h; ++i) std::memcpy(&rgb[i * 3], kSheetBack, 3);
  }
  // One screen pixel at screen-pixel position (x, y).
  void put(int x, int y, const uint8_t* c) {
    for (int dy = 0; dy < g_sy; ++dy)
      for (int dx = 0; dx < g_sx; ++dx) {
        const int px = x * g_sx + dx, py = y * g_sy + dy;
        if (px >= 0 && py >= 0 && px < w && py < h)
          std::memcpy(&rgb[(static_cast<size_t>(py) * w + px) * 3], c, 3);
      }
  }
};

struct Pic {
  int w, h, t;
  const uint8_t* even;
  const uint8_t* odd;
};

Pic picture(vex::PictureRef r) {
  const uint8_t* d = vex::picture_blocks[r.block].data;
  return {vex::block_word(d, r.picture + vex::kPicWidth),
          vex::block_word(d, r.picture + vex::kPicRows),
          vex::block_word(d, r.picture + vex::kPicTransparent),
          d + vex::block_word(d, r.picture + vex::kPicEvenRows),
          d + vex::block_word(d, r.picture + vex::kPicOddRows)};
}

int pixel(const Pic& p, int x, int y) {
  const uint8_t* row = ((y & 1) ? p.odd : p.even) + (y >> 1) * p.w;
  return (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
}

// The panel of one set: column widths and row heights in screen pixels.
struct Panel {
  int set;
  std::vector<int> col_w, row_h;
  int w = 0, h = 0;
  int x = 0, y = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: sprite_sheet OUT.png [all] [set=N] [rotations=K] [scale=X,Y] [width=W]\n");
    return 2;
  }
  std::vector<int> levels = {0, 3, 7, 15};
  int only = -1, row_width = 900, max_rotations = 6;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "all") {
      levels.clear();
      for (int l = 0; l < vex::kLevels; ++l) levels.push_back(l);
    } else if (a.rfind("levels=", 0) == 0) {
      levels.clear();
      for (const char* c = a.c_str() + 7; *c;) {
        levels.push_back(std::atoi(c) & 15);
        while (*c && *c != ',') ++c;
        if (*c == ',') ++c;
      }
    } else if (a.rfind("rotations=", 0) == 0) {
      max_rotations = std::max(1, std::atoi(a.c_str() + 10));
    } else if (a.rfind("set=", 0) == 0) {
      only = std::atoi(a.c_str() + 4);
    } else if (a.rfind("scale=", 0) == 0) {
      std::sscanf(a.c_str() + 6, "%d,%d", &g_sx, &g_sy);
    } else if (a.rfind("width=", 0) == 0) {
      row_width = std::atoi(a.c_str() + 6);
    }
  }
  if (g_sx < 1 || g_sy < 1 || g_sx > 10 || g_sy > 10) return 2;
  std::vector<Panel> panels;
  for (int s = 0; s < vex::kPictureSetCount; ++s) {
    if (only >= 0 && s != only) continue;
    Panel p;
    p.set = s;
    p.col_w.assign(levels.size(), 0);
    for (int r = 0; r < std::min<int>(vex::picture_sets[s].count, max_rotations); ++r) {
      int h = 0;
      for (size_t c = 0; c < levels.size(); ++c) {
        const Pic pic = picture(vex::picture_of(static_cast<vex::PictureSetId>(s), r, levels[c]));
        p.col_w[c] = std::max(p.col_w[c], 2 * (4 * pic.w) + kGap / 2);
        h = std::max(h, 2 * pic.h);
      }
      p.row_h.push_back(h);
    }
    p.w = kGap;
    for (int w : p.col_w) p.w += w + kGap;
    p.h = kGap;
    for (int h : p.row_h) p.h += h + kGap;
    panels.push_back(p);
  }
  // Rows of panels.
  int x = kGap, y = kGap, shelf = 0, width = 0;
  for (Panel& p : panels) {
    if (x > kGap && x + p.w > row_width) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    p.x = x;
    p.y = y;
    x += p.w + kGap;
    shelf = std::max(shelf, p.h);
    width = std::max(width, x);
  }
  const int height = y + shelf + kGap;
  Canvas canvas(width * g_sx, height * g_sy);
  for (const Panel& p : panels) {
    for (int py = 0; py < p.h; ++py)
      for (int px = 0; px < p.w; ++px) canvas.put(p.x + px, p.y + py, kPanelBack);
    int ry = p.y + kGap;
    for (int r = 0; r < static_cast<int>(p.row_h.size()); ++r) {
      int cx = p.x + kGap;
      for (size_t c = 0; c < levels.size(); ++c) {
        const Pic pic =
            picture(vex::picture_of(static_cast<vex::PictureSetId>(p.set), r, levels[c]));
        for (int copy = 0; copy < 2; ++copy) {
          const int ox = cx + copy * (4 * pic.w + kGap / 2);
          for (int yy = 0; yy < 2 * pic.h; ++yy)
            for (int xx = 0; xx < 4 * pic.w; ++xx) {
              const int v = pixel(pic, xx, yy);
              canvas.put(ox + xx, ry + yy, kPalette[v == pic.t ? (copy == 0 ? 1 : 2) : v]);
            }
        }
        cx += p.col_w[c] + kGap;
      }
      ry += p.row_h[r] + kGap;
    }
  }
  if (!vex::write_png_rgb(argv[1], canvas.w, canvas.h, canvas.rgb.data())) {
    std::fprintf(stderr, "sprite_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
