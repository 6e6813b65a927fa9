#include "vex/cockpit/messages.h"

#include "vex/game.h"
#include "vex/render/font.h"

namespace vex {

// Every mission starts with no message wanted and no supplies on their way, so a FOFTRAK WEAK
// or TOO SLOW left over from the last flight cannot end the next one as boggy ground.
void messages_reset(Game& g) {
  for (uint8_t& t : g.s.messages.timer) t = 0;
  g.s.weapons.resupply_countdown = 0;
}
void check_area(Game& /*g*/) {}
void update_messages(Game& g) {
  // A damaged jet's message window stays blank, and no message counts down meanwhile.
  if (g.s.ground_fire.damage_level >= 1) {
    draw_message(g, 132, 60, kBlankMessage);
    return;
  }
}

void draw_message(Game& g, int y, int col, const char* text) {
  for (const char* p = text; *p; ++p) {
    const uint8_t c = static_cast<uint8_t>(*p);
    if (c == kMessageLineBreak) {
      y = 140;
      col = 60;
      continue;
    }
    ++col;
    draw_glyph(g, y, col, char_to_glyph(c), GlyphMode::Store);
  }
}

}  // namespace vex
