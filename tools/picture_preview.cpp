/*
 * Writes each full-screen picture as a PNG into a directory, pairing it with the palette to show
 * it in. The mission-complete picture goes out twice, once per palette, and the cockpit gets an
 * extra sheet for its window mask.
 */
#include "tools/picture_preview.h"

#include <vector>

#include "tools/picture_png.h"

namespace picture_tool {

namespace {

// The cockpit's mask: the window pixels set, everything else clear.
Canvas mask_view(const Canvas& pic) {
  // In the cockpit sheet window pixels look the same as colour 0; here they get 3, so the window's
  // shape can be seen.
  Canvas c;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) c.px[y][x] = pic.px[y][x] == kView ? 3 : 0;
  return c;
}

}  // namespace

bool write_previews(const DrawnPictures& p, const std::string& dir, int scale, std::string& error) {
  struct Sheet {
    const char* name;
    Canvas canvas;
    const Palette& palette;
  };
  const std::vector<Sheet> sheets = {
      {"cockpit", p.cockpit, kFlightPalette},
      {"cockpit_mask", mask_view(p.cockpit), kFlightPalette},
      {"menu", p.menu, kMenuPalette},
      {"mission", p.mission, kMenuPalette},
      {"mission_complete", p.mission_complete, kFlightPalette},
      {"mission_complete_cga", p.mission_complete, kMenuPalette},
  };
  // Stops at the first failure; sheets written before it stay.
  for (const Sheet& s : sheets) {
    const std::string path = dir + "/" + s.name + ".png";
    if (!write_canvas_png(path, s.canvas, s.palette, scale)) {
      error = path + ": cannot write";
      return false;
    }
  }
  return true;
}

}  // namespace picture_tool
