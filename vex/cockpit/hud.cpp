#include "vex/cockpit/hud.h"

#include <algorithm>

#include "vex/cockpit/panel.h"
#include "vex/cockpit/panel_pictures.h"
#include "vex/game.h"
#include "vex/render/font.h"

namespace vex {

namespace {

constexpr uint16_t kBelowGround = 60000;  // altitude - 64 from here up means below ground
constexpr int kTopLine = 12;              // altitude and heading
constexpr int kAltitudeCol = 46;          // five cells, right-aligned
constexpr int kHeadingCol = 35;           // three cells
constexpr int kPitchLine = 52;
constexpr int kPitchSignCol = 46;  // then three digit cells
constexpr int kAirspeedX = 268;    // half-pixels: byte column 33
constexpr int kAirspeedRest = 88;  // pointer top at speed 0
constexpr int kAirspeedTravel = 79;
constexpr int kVerticalX = 230;     // byte column 28
constexpr int kVerticalLevel = 48;  // pointer top in level flight
constexpr int kVsiMin = -12, kVsiMax = 10;
constexpr int kMarkerWidth = 2, kMarkerLines = 6;

constexpr std::array<DegreeDigits, 256> build_degree_table() {
  std::array<DegreeDigits, 256> t{};
  for (int i = 0; i < 256; ++i) {
    const int deg = (i * 360 + 128) / 256;  // nearest degree, halves up
    t[i] = {static_cast<uint8_t>(deg / 100), static_cast<uint8_t>(deg / 10 % 10),
            static_cast<uint8_t>(deg % 10)};
  }
  return t;
}

void draw_degrees(Game& g, int y, int col, uint8_t angle) {
  const DegreeDigits& d = degree_table[angle];
  draw_glyphs_in_view(g, y, col, d.data(), static_cast<int>(d.size()));
}

}  // namespace

constexpr std::array<DegreeDigits, 256> degree_table = build_degree_table();

void draw_hud(Game& g) {
  const OwnAircraft& a = g.s.aircraft;

  uint16_t height = static_cast<uint16_t>(a.altitude - kGroundAltitude);
  if (height >= kBelowGround) height = 0;
  draw_number_in_view(g, kTopLine, kAltitudeCol, height);

  draw_degrees(g, kTopLine, kHeadingCol, heading_hi(a));

  // Nose up (negative pitch) reads as a climb.
  draw_glyph_in_view(g, kPitchLine, kPitchSignCol, a.pitch < 0 ? kGlyphPlus : kGlyphMinus);
  const int magnitude = a.pitch < 0 ? -a.pitch : a.pitch;
  draw_degrees(g, kPitchLine, kPitchSignCol + 1, static_cast<uint8_t>(magnitude >> 2));

  const int speed = a.speed >> 8;
  const int as_top = (kAirspeedRest - std::min(speed >> 1, kAirspeedTravel)) & ~1;
  and_view_marker(g, as_top, kAirspeedX, kMarkerAirspeed, kMarkerWidth, as_top + kMarkerLines);

  const int v = std::clamp<int>(a.vsi, kVsiMin, kVsiMax);
  const int vs_top = kVerticalLevel - 4 * v;
  and_view_marker(g, vs_top, kVerticalX, kMarkerVerticalSpeed, kMarkerWidth, vs_top + kMarkerLines);
}

}  // namespace vex
