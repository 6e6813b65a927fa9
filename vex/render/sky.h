// Sky, ground and horizon: the first drawing step of every view frame.
//
// Below the cloud layer the horizon seeds the row runs of the fill buffer (so the mountains
// can be merged in), or in the game's frames writes the rows the runs would give straight into
// the ViewBuffer for the mountains to be painted over; above the clouds it is written straight into the ViewBuffer; inside the
// cloud, during a bomb flash and at steep pitch the whole view is one colour.
#pragma once

#include <cstdint>

#include "vex/render/fixmath_state.h"

namespace vex {

struct Game;

// Horizon words: pixels 0..k ground colour, the rest sky colour (stored words, unmasked).
constexpr uint16_t kHorizonEdgeWords[8] = {0x5595, 0x55A5, 0x55A9, 0x55AA,
                                           0x95AA, 0xA5AA, 0xA9AA, 0xAAAA};

// Keeps the drawn roll away from the vertical and from tiny negative banks.
Angle16 clamp_sky_roll(Angle16 roll);

void draw_sky(Game& g);
// One bank (0 even, 1 odd) of scanlines from horizon_x: runs, or straight into the view.
void seed_runs_from_horizon(Game& g, int bank);
void fill_rows_from_horizon(Game& g, int bank);
// Below the cloud base with RenderWork::paint_direct: the rows the seeded runs would write out,
// straight into the view buffer, and the pool's nodes counted as the seeding takes them.
void paint_rows_from_horizon(Game& g, int bank);

}  // namespace vex
