#include "vex/render/compose.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "vex/flight/ground_fire.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/render/builtin_pictures.h"
#include "vex/render/sky.h"
#include "vex/render/terrain.h"
#include "vex/render/wide.h"
#include "vex/world/objects.h"
#include "vex/world/radar_map.h"
#include "vex/world/weapons.h"

namespace vex {

namespace {

constexpr int kBoresightX = 160;
constexpr int kBoresightY = 50;
constexpr int kShakeRows = 5;  // a shaken frame is shown from 5 rows (10 scanlines) earlier

// Row r of a bank of the view, where rows -5..-1 are the spare rows in front of the bank.
uint8_t* view_row(ViewBuffer& v, int bank, int r) {
  if (r < 0) return (bank ? v.odd_spare : v.even_spare) + (r + kShakeRows) * 80;
  return v.bank(bank) + r * 80;
}

}  // namespace

// Dash k points k x 11.25 degrees counter-clockwise from the right, 7 to 10 pixels out.
constexpr RollDash kRollDashes[32] = {
    {{7, 8, 9, 10}, {0, 0, 0, 0}},        {{7, 8, 9, 10}, {-1, -1, -2, -2}},
    {{6, 7, 8, 9}, {-3, -3, -4, -4}},     {{6, 7, 8, 9}, {-4, -5, -5, -6}},
    {{5, 6, 7, 8}, {-5, -6, -7, -8}},     {{4, 5, 5, 6}, {-6, -7, -8, -9}},
    {{3, 3, 4, 4}, {-6, -7, -8, -9}},     {{1, 1, 2, 2}, {-7, -8, -9, -10}},
    {{0, 0, 0, 0}, {-7, -8, -9, -10}},    {{-1, -1, -2, -2}, {-7, -8, -9, -10}},
    {{-3, -3, -4, -4}, {-6, -7, -8, -9}}, {{-4, -5, -5, -6}, {-6, -7, -8, -9}},
    {{-5, -6, -7, -8}, {-5, -6, -7, -8}}, {{-6, -7, -8, -9}, {-4, -5, -5, -6}},
    {{-6, -7, -8, -9}, {-3, -3, -4, -4}}, {{-7, -8, -9, -10}, {-1, -1, -2, -2}},
    {{-7, -8, -9, -10}, {0, 0, 0, 0}},    {{-7, -8, -9, -10}, {1, 1, 2, 2}},
    {{-6, -7, -8, -9}, {3, 3, 4, 4}},     {{-6, -7, -8, -9}, {4, 5, 5, 6}},
    {{-5, -6, -7, -8}, {5, 6, 7, 8}},     {{-4, -5, -5, -6}, {6, 7, 8, 9}},
    {{-3, -3, -4, -4}, {6, 7, 8, 9}},     {{-1, -1, -2, -2}, {7, 8, 9, 10}},
    {{0, 0, 0, 0}, {7, 8, 9, 10}},        {{1, 1, 2, 2}, {7, 8, 9, 10}},
    {{3, 3, 4, 4}, {6, 7, 8, 9}},         {{4, 5, 5, 6}, {6, 7, 8, 9}},
    {{5, 6, 7, 8}, {5, 6, 7, 8}},         {{6, 7, 8, 9}, {4, 5, 5, 6}},
    {{6, 7, 8, 9}, {3, 3, 4, 4}},         {{7, 8, 9, 10}, {1, 1, 2, 2}},
};

// Both start as zeros in a fresh program; cleared whole, their padding included.
void view_work_reset(Game& g) {
  std::memset(&g.s.view_matrix, 0, sizeof g.s.view_matrix);
  std::memset(&g.s.terrain, 0, sizeof g.s.terrain);
}

void render_view(Game& g) {
  g.render.paint_direct = true;  // the game paints the ground straight into the view
  advance_shake(g);
  draw_sky(g);
  draw_terrain(g);
  // Calls up into world and flight: the frame order puts these between the ground and the frame.
  object_pass(g);  // positions and queues every object, then draws the sprite queue
  lock_step(g);
  draw_cockpit_sequences(g);
  weapons_step(g);
  overlay_cockpit_frame(g);
  draw_roll_indicator(g);
}

static_assert(offsetof(ViewBuffer, even_bank) ==
                  offsetof(ViewBuffer, even_spare) + kViewSpareBytes &&
              offsetof(ViewBuffer, odd_bank) == offsetof(ViewBuffer, odd_spare) + kViewSpareBytes);

namespace {

// A bank's 55 rows lie end to end in the view (its spare rows just in front) and in each
// picture, so the overlay is one run of 4,400 bytes a bank.
template <int W>
[[gnu::always_inline]] inline void overlay_banks(Game& g) {
  const int first = g.s.display.shake_active ? -kShakeRows : 0;
  for (int bank = 0; bank < 2; ++bank)
    and_or_run<W>(view_row(g.view, bank, first), cockpit_mask + bank * 8000,
                  cockpit_picture + bank * 8000, kViewBankBytes);
}

VEX_TARGET_AVX2 void overlay_banks_avx2(Game& g) { overlay_banks<32>(g); }

}  // namespace

void overlay_cockpit_frame(Game& g) {
  if (cpu_has_avx2()) {
    overlay_banks_avx2(g);
  } else {
    overlay_banks<16>(g);
  }
}

namespace {

// A pixel of a roll dash in the view: its bank, its byte in the bank and the mask that keeps
// the byte's other pixels.
struct DashPixel {
  uint8_t bank;
  uint16_t offset;
  uint8_t keep;
};

// The dashes' pixels worked out once, so that drawing one is a single masked byte.
constexpr std::array<std::array<DashPixel, 4>, 32> kDashPixels = [] {
  std::array<std::array<DashPixel, 4>, 32> t{};
  for (int k = 0; k < 32; ++k)
    for (int i = 0; i < 4; ++i) {
      const int x = kBoresightX + kRollDashes[k].dx[i];
      const int y = kBoresightY + kRollDashes[k].dy[i];
      t[k][i] = {static_cast<uint8_t>(y & 1), static_cast<uint16_t>((y >> 1) * 80 + (x >> 2)),
                 static_cast<uint8_t>(~(0xC0 >> (2 * (x & 3))))};
    }
  return t;
}();

}  // namespace

void draw_roll_indicator(Game& g) {
  const int k = (static_cast<uint16_t>(g.s.aircraft.roll) >> 8) >> 3;
  uint8_t* const banks[2] = {g.view.even_bank, g.view.odd_bank};
  for (int dash : {k, (k + 8) & 31, (k + 16) & 31})
    for (const DashPixel& p : kDashPixels[dash]) banks[p.bank][p.offset] &= p.keep;
}

}  // namespace vex
