#include "vex/cockpit/messages.h"

#include <cstring>

#include "vex/game.h"
#include "vex/render/font.h"
#include "vex/world/radar_map.h"

namespace vex {

namespace {

// The texts as the window shows them, in the order of MessageId. "TARGET AQUIRED" is spelt as
// the cockpit has always shown it.
const char* const kMessageTexts[kMessageCount] = {
    "MISS",
    "SELECT GS",
    "BLOCK",
    "FOFTRAK WEAK",
    "CHAFF",
    "FLARES",
    "TOO SLOW",
    "TOO FAST",
    "ENEMY RADAR",
    "MISSILE ALERT",
    "   COLLISION\xFF   PREDICTED",
    "OVER GS",
    "TARGET AQUIRED",
    "ENEMY IN SIGHT",
};

// Where the stock digits and the block letters go, after their message's word.
constexpr int kChaffDigitColumn = 67;
constexpr int kFlareDigitColumn = 68;
constexpr int kBlockColColumn = 67;
constexpr int kBlockRowColumn = 68;
constexpr uint8_t kOutsideAreaFrames = 2;

// Whether any message timer is above 0, from two overlapping eight-byte words.
bool any_timer_running(const MessageState& m) {
  static_assert(kMessageCount >= 8 && kMessageCount <= 16);
  uint64_t low, high;
  std::memcpy(&low, m.timer, 8);
  std::memcpy(&high, m.timer + kMessageCount - 8, 8);
  return (low | high) != 0;
}

void blank_line(Game& g, int y) { draw_message(g, y, kMessageColumn, kBlankMessage); }

// Both lines blanked first, so a one-line message after the two-line one leaves nothing of it.
void draw_choice(Game& g, uint8_t choice) {
  blank_line(g, kMessageLine1);
  blank_line(g, kMessageLine2);
  if (choice == kShownBlank) return;
  draw_message(g, kMessageLine1, kMessageColumn, kMessageTexts[choice]);
  if (choice == kMsgBlock) {
    const WorldWork& w = g.s.world_work;
    draw_glyph(g, kMessageLine1, kBlockColColumn, w.current_block_col + 10, GlyphMode::Store);
    draw_glyph(g, kMessageLine1, kBlockRowColumn, w.current_block_row + 10, GlyphMode::Store);
  }
}

}  // namespace

const char kBlankMessage[] = "              ";

const char* message_text(uint8_t id) { return id < kMessageCount ? kMessageTexts[id] : ""; }

// Every mission starts with no message wanted and no supplies on their way, so a FOFTRAK WEAK
// or TOO SLOW left over from the last flight cannot end the next one as boggy ground.
void messages_reset(Game& g) {
  for (uint8_t& t : g.s.messages.timer) t = 0;
  // The cockpit picture is drawn afresh, so the window shows nothing yet, and no score is
  // on its way out of it.
  g.s.messages.shown_message = kShownNone;
  g.s.score.score_timer = 0;
  g.s.weapons.resupply_countdown = 0;
  map_marks_reset(g);
}

void check_area(Game& g) {
  const int16_t col = g.s.world_work.current_block_col, row = g.s.world_work.current_block_row;
  const bool inside = col >= 0 && col <= 15 && row >= 0 && row <= 31;
  g.s.messages.timer[kMsgFoftrakWeak] = inside ? 0 : kOutsideAreaFrames;
}

void update_messages(Game& g) {
  MessageState& m = g.s.messages;
  // Once hit, the window stays blank and nothing counts down until the damage is repaired.
  if (g.s.ground_fire.damage_level >= 1) {
    blank_line(g, kMessageLine1);
    return;
  }
  uint8_t best = 0;
  uint8_t choice = kShownBlank;
  const bool outside_area = m.timer[kMsgFoftrakWeak] != 0;
  // Most frames want no message at all: then the search would take nothing and is skipped.
  const bool any_wanted = any_timer_running(m);
  for (uint8_t id = 0; any_wanted && id < kMessageCount; ++id) {
    if (m.timer[id] <= best) continue;
    if (id == kMsgBlock && outside_area) continue;  // no block letters outside the area
    choice = id;
    best = m.timer[id];
    // The stock digit goes up as soon as its entry is taken, even if a later one wins.
    if (id == kMsgChaff)
      draw_glyph(g, kMessageLine1, kChaffDigitColumn, g.s.weapons.chaff_count, GlyphMode::Store);
    if (id == kMsgFlares)
      draw_glyph(g, kMessageLine1, kFlareDigitColumn, g.s.weapons.flare_count, GlyphMode::Store);
  }
  if (choice != kShownBlank) --m.timer[choice];

  uint8_t& score_timer = g.s.score.score_timer;
  if (score_timer != 0 && --score_timer == 0 && best == 0) blank_line(g, kMessageLine1);

  if (choice == m.shown_message) return;
  m.shown_message = choice;
  draw_choice(g, choice);
}

void draw_message(Game& g, int y, int col, const char* text) {
  for (const char* p = text; *p; ++p) {
    const uint8_t c = static_cast<uint8_t>(*p);
    if (c == kMessageLineBreak) {
      y = kMessageLine2;
      col = kMessageColumn;
      continue;
    }
    ++col;
    draw_glyph(g, y, col, char_to_glyph(c), GlyphMode::Store);
  }
}

}  // namespace vex
