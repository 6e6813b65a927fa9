// View frame composition: one frame of the 3D view in the ViewBuffer, in painter's order.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

void render_view(Game& g);
// At every new game: the view's work of the last frame (the view matrix, the mountains'
// corners and their projection) as at the program's start.
void view_work_reset(Game& g);
// Lays the cockpit window frame over the top 110 scanlines (shifted into the spare rows on a
// shaken frame, so the frame stays still on screen).
void overlay_cockpit_frame(Game& g);
// Three dashes around the boresight that turn with the roll.
void draw_roll_indicator(Game& g);

// One dash of the roll indicator: 4 pixel offsets from the boresight.
struct RollDash {
  int8_t dx[4], dy[4];
};
extern const RollDash kRollDashes[32];

}  // namespace vex
