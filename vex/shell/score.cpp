#include "vex/shell/score.h"

#include "vex/cockpit/messages.h"
#include "vex/flight/controls.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/render/font.h"
#include "vex/shell/ground_checks.h"
#include "vex/shell/menu.h"
#include "vex/shell/spine.h"
#include "vex/sound/sound.h"
#include "vex/world/radar_map.h"

namespace vex {

namespace {

constexpr uint8_t kScoreFrames = 15;
constexpr int kScoreDigitsColumn = 67;
constexpr int kTitleLine = 70;
constexpr int kFirstRowLine = 90;
constexpr int kRowSpacing = 8;
constexpr int kLabelColumn = 31;  // label 31..33, name 34..41
constexpr int kPointsColumn = 43;
constexpr int kPointsBoxColumn = 41;
constexpr uint8_t kFirstLetterColumn = 34;
constexpr uint8_t kLastLetterColumn = 41;
constexpr uint8_t kGlyphA = 10, kGlyphZ = 35;

void wait_while(Game& g, uint8_t key, bool held) {
  while (key_down(g, key) == held) g.m->idle();
}

// The letter after (Up) and before (Down) a letter of a name: A..Z and the blank in a ring.
uint8_t next_letter(uint8_t c) {
  if (c == kGlyphBlank) return kGlyphA;
  if (c == kGlyphZ) return kGlyphBlank;
  return static_cast<uint8_t>(c + 1);
}
uint8_t previous_letter(uint8_t c) {
  if (c == kGlyphA) return kGlyphBlank;
  if (c == kGlyphBlank) return kGlyphZ;
  return static_cast<uint8_t>(c - 1);
}

// A new score goes in above the first row it beats; the rows below move down and the last
// falls off. Returns the row it went into, or -1. A score equal to a row's points goes below
// it, so the older entry keeps its place.
int enter_score(Game& g) {
  ScoreState& sc = g.s.score;
  AceRow* rows = sc.aces.rows;
  for (int i = 0; i < kAceRows; ++i) {
    if (rows[i].points >= sc.score) continue;
    for (int k = kAceRows - 1; k > i; --k) {
      for (int c = 0; c < kAceNameLength; ++c) rows[k].name[c] = rows[k - 1].name[c];
      rows[k].points = rows[k - 1].points;
    }
    rows[i].points = sc.score;
    rows[i].name[0] = kGlyphA;
    for (int c = 1; c < kAceNameLength; ++c) rows[i].name[c] = kGlyphBlank;
    return i;
  }
  return -1;
}

void draw_row(Game& g, int i) {
  const AceRow& r = g.s.score.aces.rows[i];
  const int y = kFirstRowLine + kRowSpacing * i;
  // Light digits OR'd in, then the box swapped and inverted: dark digits on the panel.
  draw_number(g, y, kPointsColumn, r.points, GlyphMode::Set);
  screen_box_swap12(g, y, kPointsBoxColumn, 10, 8);
  screen_box_invert(g, y, kPointsBoxColumn, 10, 8);
  for (int k = 0; k < 3; ++k) draw_glyph(g, y, kLabelColumn + k, r.label[k], GlyphMode::Clear);
  for (int k = 0; k < kAceNameLength; ++k)
    draw_glyph(g, y, kLabelColumn + 3 + k, r.name[k], GlyphMode::Clear);
}

void toggle_cursor(Game& g) {
  screen_box_invert(g, g.s.score.new_row_line, g.s.score.name_cursor, 1, 6);
}

// The letter under the cursor on a solid cell, shown inverted.
void redraw_letter(Game& g, const uint8_t* name) {
  const ScoreState& sc = g.s.score;
  draw_glyph(g, sc.new_row_line, sc.name_cursor, kGlyphBlock, GlyphMode::Store);
  draw_glyph(g, sc.new_row_line, sc.name_cursor, name[sc.name_cursor - kFirstLetterColumn],
             GlyphMode::Clear);
  toggle_cursor(g);
}

void name_entry(Game& g, uint8_t* name) {
  ScoreState& sc = g.s.score;
  ControlLatches& c = g.s.controls.latches;
  clear_message_box(g);
  draw_message(g, 20, 25, "USE     FOR LEFT AND RIGHT ");
  draw_message(g, 33, 25, "USE     TO CHANGE A LETTER ");
  draw_glyph(g, 20, 30, kGlyphArrowLeft, GlyphMode::Store);
  draw_glyph(g, 20, 32, kGlyphArrowRight, GlyphMode::Store);
  draw_glyph(g, 33, 30, kGlyphArrowUp, GlyphMode::Store);
  draw_glyph(g, 33, 32, kGlyphArrowDown, GlyphMode::Store);
  sc.name_cursor = kFirstLetterColumn;
  redraw_letter(g, name);
  // Presses of the flight (the elevator and roll keys are these four) must not spell the name.
  c.edge_left = c.edge_right = c.edge_up = c.edge_down = 0;
  for (;;) {
    map_controls(g);
    if (ctrl_q_down(g)) quit_program(g);
    if (c.edge_left) {
      c.edge_left = 0;
      if (sc.name_cursor != kFirstLetterColumn) {
        toggle_cursor(g);
        --sc.name_cursor;
      }
      redraw_letter(g, name);
    }
    if (c.edge_right) {
      c.edge_right = 0;
      if (sc.name_cursor != kLastLetterColumn) {
        toggle_cursor(g);
        ++sc.name_cursor;
      }
      redraw_letter(g, name);
    }
    if (c.edge_up) {
      c.edge_up = 0;
      uint8_t& letter = name[sc.name_cursor - kFirstLetterColumn];
      letter = next_letter(letter);
      redraw_letter(g, name);
    }
    if (c.edge_down) {
      c.edge_down = 0;
      uint8_t& letter = name[sc.name_cursor - kFirstLetterColumn];
      letter = previous_letter(letter);
      redraw_letter(g, name);
    }
    if (key_down(g, kKeyEnter)) {
      toggle_cursor(g);
      // The Enter that takes the name must not also leave the table: the next wait needs a
      // press of its own.
      g.s.keyboard.key_state[kKeyEnter] = 0;
      return;
    }
    g.m->idle();
  }
}

}  // namespace

void compute_score(Game& g) {
  const MissionEndState& e = g.s.mission_end;
  g.s.score.score = static_cast<uint16_t>(geo_points(g) + 50 * e.kills_aircraft +
                                          20 * e.kills_sam_sites + 20 * e.kills_tanks);
}

void show_score(Game& g) {
  clear_map(g);
  g.s.messages.timer[kMsgBlock] = 0;
  compute_score(g);
  clear_score(g);
  draw_message(g, kMessageLine1, kMessageColumn, "SCORE      ");
  draw_number(g, kMessageLine1, kScoreDigitsColumn, g.s.score.score, GlyphMode::Store);
  g.s.score.score_timer = kScoreFrames;
  check_mission_objective(g);
}

void clear_score(Game& g) { draw_message(g, kMessageLine1, kMessageColumn, kBlankMessage); }

// No frame runs during the pause; the speaker is kept off while A is still held.
void score_pause(Game& g) {
  if (!key_down(g, kKeyA)) return;
  while (key_down(g, kKeyA)) {
    speaker_off(g);
    g.m->idle();
  }
  show_score(g);
  wait_while(g, kKeyA, false);
  wait_while(g, kKeyA, true);
  clear_score(g);
}

void show_aces(Game& g) {
  ScoreState& sc = g.s.score;
  clear_text_panel(g);
  sc.new_row_line = 0;
  compute_score(g);
  draw_text(g, kTitleLine, 32, "GREATEST ACES ");
  const int row = enter_score(g);
  if (row >= 0) {
    sc.new_row_line = static_cast<uint8_t>(kFirstRowLine + kRowSpacing * row);
    sc.score = 0;  // the entry is taken
  }
  for (int i = 0; i < kAceRows; ++i) draw_row(g, i);
  if (sc.new_row_line != 0) name_entry(g, sc.aces.rows[row].name);
}

}  // namespace vex
