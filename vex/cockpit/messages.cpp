#include "vex/cockpit/messages.h"

#include "vex/game.h"
#include "vex/render/font.h"
#include "vex/world/radar_map.h"

namespace vex {

// Every mission starts with no message wanted and no supplies on their way, so a FOFTRAK WEAK
// or TOO SLOW left over from the last flight cannot end the next one as boggy ground.
void messages_reset(Game& g) {
  for (uint8_t& t : g.s.messages.timer) t = 0;
  g.s.weapons.resupply_countdown = 0;
  map_marks_reset(g);
}
void check_area(Game& /*g*/) {}
void update_messages(Game& /*g*/) {}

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
