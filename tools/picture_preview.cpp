#include "tools/picture_preview.h"

#include <vector>

#include "tools/picture_font.h"
#include "tools/picture_png.h"

namespace picture_tool {

namespace {

// --- The game's byte-cell drawing, on a canvas (y a scanline, col a byte column). ---

uint8_t game_glyph(char ch) {
  if (ch == ':') return 42;
  if (ch == ' ') return 43;
  return static_cast<uint8_t>(static_cast<uint8_t>(ch) - 0x37);
}

enum class Mode { Store, Clear, Set };

void glyph(Canvas& c, int y, int col, int g, Mode mode) {
  y &= ~1;
  const uint32_t rows = kSmallGlyphRows[g < kSmallGlyphCount ? g : 43];
  const uint8_t ink = g == 44 ? 1 : 3;
  for (int r = 0; r < 6; ++r)
    for (int i = 0; i < 4; ++i) {
      const bool on = (rows >> (4 * (5 - r) + 3 - i)) & 1;
      const int x = col * 4 + i;
      if (mode == Mode::Store) c.set(x, y + r, on ? ink : 0);
      else if (on)
        c.set(x, y + r, mode == Mode::Clear ? 0 : static_cast<uint8_t>(c.get(x, y + r) | ink));
    }
}

// draw_message (store) and draw_text (clear): the first character goes to col + 1.
void message(Canvas& c, int y, int col, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    glyph(c, y, col + 1 + int(i), game_glyph(s[i]), Mode::Store);
}
void dark_text(Canvas& c, int y, int col, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    glyph(c, y, col + 1 + int(i), game_glyph(s[i]), Mode::Clear);
}
void number(Canvas& c, int y, int col, unsigned v, Mode mode) {
  for (int i = 4; i >= 0; --i) {
    glyph(c, y, col + i, static_cast<int>(v % 10), mode);
    v /= 10;
  }
}

void icon(Canvas& c, int y, int col, int k) {
  y &= ~1;
  for (int r = 0; r < 8; ++r)
    for (int i = 0; i < 4; ++i)
      c.set(col * 4 + i, y + r, static_cast<uint8_t>((kIconRows[k][r] >> (4 * (3 - i))) & 3));
}

template <class F>
void each_box_pixel(Canvas& c, int y, int col, int width, int height, F f) {
  for (int yy = y; yy < y + height; ++yy)
    for (int x = col * 4; x < (col + width) * 4; ++x) c.set(x, yy, f(c.get(x, yy)));
}
void swap12(Canvas& c, int y, int col, int w, int h) {
  each_box_pixel(c, y, col, w, h, [](uint8_t p) { return uint8_t(p == 1 ? 2 : p == 2 ? 1 : p); });
}
void invert(Canvas& c, int y, int col, int w, int h) {
  each_box_pixel(c, y, col, w, h, [](uint8_t p) { return uint8_t(3 - p); });
}
void highlight(Canvas& c, int y, int col, int w, int h) {
  swap12(c, y, col, w, h);
  invert(c, y, col, w, h);
}
void clear_box(Canvas& c, int y, int col, int w, int h, uint8_t colour) {
  each_box_pixel(c, y, col, w, h, [colour](uint8_t) { return colour; });
}

// draw_bar: the lowest h of the H scanlines y + 1 upwards get the fill colour, the rest 0.
void bar(Canvas& c, int y, int col, int h, int total, uint8_t colour_pixels) {
  for (int k = 0; k < total; ++k)
    for (int i = 0; i < 4; ++i) {
      const bool fill = k < h && ((colour_pixels >> (2 * (3 - i))) & 3);
      c.set(col * 4 + i, y + 1 - k,
            fill ? static_cast<uint8_t>((colour_pixels >> (2 * (3 - i))) & 3) : 0);
    }
}

// --- The scenes. ---

// A sample view: sky, a horizon a little tilted, a mountain and a cloud.
Canvas sample_view() {
  Canvas v;
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < kWidth; ++x) v.px[y][x] = (y > 62 + (x - 160) / 16) ? 2 : 1;
  fill_polygon(v, {{40, 62}, {85, 30}, {110, 44}, {128, 36}, {175, 61}}, 3);
  fill_polygon(v, {{60, 62}, {85, 34}, {98, 48}, {110, 44}, {150, 61}}, 0);
  fill_ellipse(v, 240, 22, 14, 4, 3);
  fill_ellipse(v, 252, 19, 9, 4, 3);
  return v;
}

Canvas cockpit_in_flight(const Canvas& pic) {
  Canvas c = pic;
  const Canvas view = sample_view();
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (pic.px[y][x] == kView) c.px[y][x] = view.px[y][x];
  // The head-up readouts, cut into the view in black.
  for (int i = 0; i < 3; ++i) glyph(c, 12, 35 + i, "045"[i] - '0', Mode::Clear);
  for (int i = 0; i < 3; ++i) glyph(c, 12, 48 + i, "350"[i] - '0', Mode::Clear);
  glyph(c, 52, 46, 49, Mode::Clear);
  for (int i = 0; i < 3; ++i) glyph(c, 52, 47 + i, "006"[i] - '0', Mode::Clear);
  const int speed_y = 88 - 120 / 2;  // speed 120
  const int vsi_y = 48 - 4 * 2;      // climbing at 2
  // The two pointers as the marker patterns draw them: a stroke widening to a bar on its
  // middle rows, the airspeed pointer's tip to the left, the vertical-speed pointer's right.
  for (int r = 0; r < 6; ++r) {
    const int w = r == 2 || r == 3 ? 5 : (r == 1 || r == 4 ? 3 : 1);
    for (int i = 0; i < w; ++i) {
      c.set(136 - i, speed_y + r, 0);
      c.set(115 + i, vsi_y + r, 0);
    }
  }
  // Roll dashes at zero roll: right, above and left of the boresight.
  for (int k = 7; k <= 10; ++k) {
    c.set(160 + k, 50, 0);
    c.set(160 - k, 50, 0);
    c.set(160, 50 - k, 0);
  }
  // The flight page of the left display.
  bar(c, 166, 8, 25, 32, 0xAA);
  bar(c, 166, 18, 31, 32, 0xAA);
  icon(c, 142, 12, 2);
  icon(c, 142, 13, 3);
  icon(c, 150, 14, 6);  // undercarriage down
  icon(c, 150, 15, 7);
  icon(c, 160, 14, 6);  // flaps up
  icon(c, 160, 15, 7);
  icon(c, 170, 14, 8);  // brakes on
  icon(c, 170, 15, 9);
  // A message, and the radar with a fighter ahead and a little higher.
  message(c, 132, 60, "ENEMY IN SIGHT");
  for (int k = 1; k <= 6; ++k) c.set(291, 162 - k, 2);
  c.set(292, 162 - 6, static_cast<uint8_t>(c.get(292, 156) ^ 2));
  const int bx = 276;
  const int by = 157;
  for (auto [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {0, 1}, {-1, 1}})
    c.set(bx + dx, by + dy, static_cast<uint8_t>(c.get(bx + dx, by + dy) ^ 2));
  // The map: the centre dot, a trail and the aircraft.
  c.set(160, 153, 3);
  for (int k = 0; k < 40; ++k) c.set(120 + k, 170 - k / 3, (k & 1) ? 3 : 0);
  for (int k = 40; k < 60; ++k) c.set(120 + k, 170 - k / 3, 3);
  // Tanks near landing site 1, one hit taken.
  swap12(c, 191, 72 >> 3, 4, 8);
  swap12(c, 191, 484 >> 3, 4, 8);
  return c;
}

Canvas menu_in_use(const Canvas& pic) {
  Canvas c = pic;
  clear_box(c, 14, 22, 36, 32, 0);
  message(c, 25, 25, "  PLEASE SELECT THE TYPE OF");
  message(c, 33, 25, "  SIMULATION YOU WOULD LIKE");
  highlight(c, 95, 10, 20, 22);   // COMBAT
  highlight(c, 138, 30, 21, 23);  // COMMANDER
  return c;
}

Canvas debriefing(const Canvas& pic) {
  Canvas c = pic;
  clear_box(c, 68, 7, 66, 108, 1);
  dark_text(c, 160, 30, "REASON FOR CRASH:");
  dark_text(c, 170, 28, "BANK ANGLE TOO STEEP");
  dark_text(c, 70, 30, "MISSION INCOMPLETE");
  const int lines[] = {90, 110, 120, 130, 140};
  const char* labels[] = {"GEO POINT", "AIRCRAFT", "SAM SITES", "TANKS", "TOTAL"};
  const unsigned values[] = {1283, 2, 1, 3, 6};
  for (int i = 0; i < 5; ++i) {
    dark_text(c, lines[i], 30, labels[i]);
    number(c, lines[i], 43, values[i], Mode::Store);
    highlight(c, lines[i], 41, 10, 8);
  }
  return c;
}

Canvas aces(const Canvas& pic) {
  Canvas c = pic;
  clear_box(c, 68, 7, 66, 108, 1);
  dark_text(c, 70, 32, "GREATEST ACES ");
  for (int i = 0; i < 10; ++i) {
    const int y = 90 + 8 * i;
    number(c, y, 43, i == 2 ? 1283 : 3, Mode::Set);
    highlight(c, y, 41, 10, 8);
    const std::string label = i == 9 ? "10 " : std::string(1, char('1' + i)) + "  ";
    const std::string name = i == 2 ? "A       " : (i % 2 ? "TELMI   " : "VOSKA   ");
    for (int k = 0; k < 3; ++k)
      glyph(c, y, 31 + k, label[k] == ' ' ? 43 : label[k] - '0', Mode::Clear);
    for (int k = 0; k < 8; ++k) glyph(c, y, 34 + k, game_glyph(name[k]), Mode::Clear);
  }
  clear_box(c, 14, 22, 36, 32, 0);
  message(c, 20, 25, "USE     FOR LEFT AND RIGHT ");
  message(c, 33, 25, "USE     TO CHANGE A LETTER ");
  glyph(c, 20, 30, 48, Mode::Store);
  glyph(c, 20, 32, 47, Mode::Store);
  glyph(c, 33, 30, 45, Mode::Store);
  glyph(c, 33, 32, 46, Mode::Store);
  invert(c, 106, 34, 1, 6);
  return c;
}

Canvas mission_briefing(const Canvas& pic) {
  Canvas c = pic;
  highlight(c, 71 + 15 * 4, 10, 60, 12);
  clear_box(c, 14, 22, 36, 32, 0);
  message(c, 22, 22, "CLEAR THE ENTIRE FOFTRAK BLOCK OF");
  message(c, 30, 22, "ENEMY FORCES BUT IF YOU GO OUTSIDE ");
  message(c, 38, 22, "THEY WILL BE QUICK TO MOVE IN AGAIN");
  return c;
}

Canvas mask_view(const Canvas& pic) {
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
      {"cockpit_in_flight", cockpit_in_flight(p.cockpit), kFlightPalette},
      {"menu", p.menu, kMenuPalette},
      {"menu_in_use", menu_in_use(p.menu), kMenuPalette},
      {"debriefing", debriefing(p.menu), kMenuPalette},
      {"aces", aces(p.menu), kMenuPalette},
      {"mission", p.mission, kMenuPalette},
      {"mission_briefing", mission_briefing(p.mission), kMenuPalette},
      {"mission_complete", p.mission_complete, kFlightPalette},
      {"mission_complete_cga", p.mission_complete, kMenuPalette},
  };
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
