#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/screen_text.h"
#include "tests/fixture.h"
#include "vex/cockpit/messages.h"
#include "vex/shell/score.h"
#include "vex/sound/sound.h"

namespace vex {
namespace {

// Text of a table row as glyph codes: letters, digits and blanks.
std::string row_text(const AceRow& r) {
  std::string s;
  for (uint8_t c : r.label) s += c == kGlyphBlank ? ' ' : static_cast<char>('0' + c);
  for (uint8_t c : r.name) s += c == kGlyphBlank ? ' ' : static_cast<char>('A' + c - 10);
  return s;
}

// The table on the screen: row i's label and name at columns 31..41, its points at 43..47,
// all dark on the light panel.
::testing::AssertionResult screen_row(const uint8_t* screen, int i, const std::string& text,
                                      const std::string& points) {
  const int y = 90 + 8 * i;
  auto r = test::text_at(screen, y, 31, text, 0);
  if (!r) return r;
  return test::text_at(screen, y, 43, points, 0);
}

struct Scored : test::ScriptedGame {
  explicit Scored(const std::string& script = "") : test::ScriptedGame(script) {}
  // The score of a flight that ended at square (sx, sz) with these kills.
  void flight(uint32_t sx, uint32_t sz, uint16_t aircraft = 0, uint16_t sams = 0,
              uint16_t tanks = 0) {
    s().aircraft.pos_x = sx << 16;
    s().aircraft.pos_z = sz << 16;
    s().mission_end.kills_aircraft = aircraft;
    s().mission_end.kills_sam_sites = sams;
    s().mission_end.kills_tanks = tanks;
  }
  // Runs the table; returns the exit status if the program quit, -1 otherwise.
  int aces() {
    try {
      show_aces(*game);
    } catch (const MachineQuit& q) {
      return q.status;
    }
    return -1;
  }
  const AceRow& row(int i) { return s().score.aces.rows[i]; }
};

TEST(Score, GeoPointsAndKillsWrappingAtSixteenBits) {
  struct Case {
    uint32_t sx, sz;
    uint16_t aircraft, sams, tanks;
    bool boggy;
    uint16_t score;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, false, 3},      {2, 5, 0, 0, 0, false, 39},
      {0, 0, 2, 1, 3, false, 183},    {0, 0, 1311, 0, 0, false, 17},  // 65,553 wraps
      {7, 7, 1, 0, 0, true, 50},      {0, 0, 1310, 0, 2, true, 4},
      {0x2000, 0, 0, 0, 0, false, 3},  // 8 x 8,192 wraps to 0
  };
  for (const Case& c : cases) {
    Scored t;
    t.flight(c.sx, c.sz, c.aircraft, c.sams, c.tanks);
    t.s().messages.timer[kMsgFoftrakWeak] = c.boggy ? 2 : 0;
    compute_score(*t.game);
    EXPECT_EQ(t.s().score.score, c.score) << c.sx << " " << c.sz << " " << c.aircraft;
  }
}

TEST(Score, ShownInTheWindowForFifteenFramesThenTheObjectiveIsTested) {
  Scored t;
  t.flight(1, 2, 2, 0, 1);               // 8 + 8 + 3 + 100 + 20 = 139
  t.s().menu.mission_number = 1;         // two fighters down
  update_messages(*t.game);              // the window as it is in flight: drawn, nothing due
  t.s().messages.timer[kMsgBlock] = 15;  // the kill's map clear
  show_score(*t.game);
  EXPECT_TRUE(test::text_at(t.screen(), 132, 61, "SCORE 00139   ", 3));
  EXPECT_EQ(t.s().score.score_timer, 15);
  EXPECT_EQ(t.s().messages.timer[kMsgBlock], 0);
  EXPECT_EQ(t.s().shell.mission_complete, 1);
  for (int i = 0; i < 14; ++i) update_messages(*t.game);
  EXPECT_TRUE(test::text_at(t.screen(), 132, 61, "SCORE 00139", 3));
  update_messages(*t.game);
  EXPECT_TRUE(test::text_at(t.screen(), 132, 61, "              ", 3));
}

TEST(Aces, TheTableAsTheProgramStarts) {
  Scored t;
  for (int i = 0; i < kAceRows; ++i) {
    const std::string label = i < 9 ? std::to_string(i + 1) + "  " : "10 ";
    EXPECT_EQ(row_text(t.row(i)), label + (i % 2 ? "TELMI   " : "VOSKA   ")) << i;
    EXPECT_EQ(t.row(i).points, 3);
  }
}

TEST(Aces, AScoreOfThreeOrZeroEntersNoRow) {
  for (bool boggy : {false, true}) {  // 3 geo points; none on boggy ground
    Scored t;
    t.flight(0, 0);
    t.s().messages.timer[kMsgFoftrakWeak] = boggy ? 2 : 0;
    const AceTable before = t.s().score.aces;
    EXPECT_EQ(t.aces(), -1);  // no name entry: nothing waited for a key
    EXPECT_EQ(t.s().score.new_row_line, 0);
    EXPECT_TRUE(test::text_at(t.screen(), 70, 33, "GREATEST ACES ", 0));
    for (int i = 0; i < kAceRows; ++i) {
      EXPECT_EQ(row_text(t.row(i)), row_text(before.rows[i])) << i;
      EXPECT_TRUE(screen_row(t.screen(), i, row_text(before.rows[i]), "00003")) << i;
    }
  }
}

TEST(Aces, AScoreOfFourTakesTheFirstRowAndTheLastFallsOff) {
  Scored t("tap ENTER\n");
  t.flight(0, 0, 1310, 0, 2);  // 65,500 + 40 wraps to 4; boggy, so no geo points
  t.s().messages.timer[kMsgFoftrakWeak] = 2;
  EXPECT_EQ(t.aces(), -1);
  EXPECT_EQ(t.s().score.new_row_line, 90);
  EXPECT_EQ(t.s().score.score, 0);
  EXPECT_TRUE(screen_row(t.screen(), 0, "1  A       ", "00004"));
  EXPECT_EQ(t.row(0).points, 4);
  for (int i = 1; i < kAceRows; ++i) {
    const std::string name = i % 2 ? "VOSKA   " : "TELMI   ";  // one row down
    EXPECT_EQ(row_text(t.row(i)).substr(3), name) << i;
    EXPECT_TRUE(screen_row(t.screen(), i, row_text(t.row(i)), "00003")) << i;
  }
  EXPECT_EQ(row_text(t.row(9)), "10 VOSKA   ");  // the labels stay
}

TEST(Aces, AnEqualScoreGoesBelowTheRowsItEquals) {
  Scored t("tap ENTER\n");
  for (int i = 0; i < kAceRows; ++i) t.s().score.aces.rows[i].points = i < 3 ? 139 : 3;
  t.flight(1, 2, 2, 0, 1);  // 139
  EXPECT_EQ(t.aces(), -1);
  EXPECT_EQ(t.s().score.new_row_line, 90 + 8 * 3);
  EXPECT_EQ(row_text(t.row(3)), "4  A       ");
  EXPECT_EQ(row_text(t.row(4)), "5  TELMI   ");
}

// The name entry: Z and X (or the cursor keys) move along the name, ' and / change a letter.
struct Naming {
  const char* keys;
  const char* name;
};

TEST(Aces, TheNameIsSpelledWithTheArrowKeys) {
  const Naming cases[] = {
      {"", "A       "},
      {"tap APOSTROPHE\n", "B       "},
      {"tap SLASH\n", "        "},                    // A back to the blank
      {"tap SLASH\ntap SLASH\n", "Z       "},         // and on to Z
      {"tap Z\ntap APOSTROPHE\n", "B       "},        // Left at the first letter stays there
      {"tap X\ntap SLASH\ntap SLASH\n", "AY      "},  // blank, Z, Y
      {"tap X\ntap X\ntap X\ntap X\ntap X\ntap X\ntap X\ntap X\ntap X\ntap APOSTROPHE\n",
       "A      A"},  // the cursor stops at the eighth letter
      {"down APOSTROPHE\nwait 2000\nup APOSTROPHE\n", "B       "},  // held: one step
      {"tap RIGHT\ntap UP\ntap UP\ntap LEFT\ntap DOWN\n", " B      "},
  };
  for (const Naming& c : cases) {
    Scored t(std::string(c.keys) + "tap ENTER\n");
    t.flight(0, 1);  // 7: above every default row
    EXPECT_EQ(t.aces(), -1) << c.keys;
    EXPECT_EQ(row_text(t.row(0)).substr(3), c.name) << c.keys;
    // The cursor is gone and the name reads dark on the panel.
    EXPECT_TRUE(screen_row(t.screen(), 0, std::string("1  ") + c.name, "00007")) << c.keys;
    EXPECT_EQ(t.s().keyboard.key_state[kKeyEnter], 0) << "the next wait needs a press of its own";
  }
}

TEST(Aces, UpGoesThroughTheAlphabetAndTheBlankBackToA) {
  std::string keys;
  for (int i = 0; i < 27; ++i) keys += "tap APOSTROPHE\n";
  Scored t(keys + "tap ENTER\n");
  t.flight(0, 1);
  EXPECT_EQ(t.aces(), -1);
  EXPECT_EQ(row_text(t.row(0)).substr(3), "A       ");
}

TEST(Aces, TheInstructionsAndTheCursorWhileANameIsEntered) {
  Scored t("tap X\n");
  t.flight(0, 1);
  t.s().controls.latches.edge_up = 1;  // presses of the flight do not spell the name
  t.s().controls.latches.edge_right = 1;
  EXPECT_EQ(t.aces(), 0);  // the script ran out in the name entry: the program ended
  const uint8_t* sc = t.screen();
  EXPECT_TRUE(test::text_at(sc, 20, 26, "USE", 3));
  EXPECT_TRUE(test::text_at(sc, 20, 34, "FOR LEFT AND RIGHT ", 3));
  EXPECT_TRUE(test::text_at(sc, 33, 34, "TO CHANGE A LETTER ", 3));
  EXPECT_EQ(test::cell_ink(sc, 20, 30, 3), test::glyph_bits(kGlyphArrowLeft));
  EXPECT_EQ(test::cell_ink(sc, 20, 32, 3), test::glyph_bits(kGlyphArrowRight));
  EXPECT_EQ(test::cell_ink(sc, 33, 30, 3), test::glyph_bits(kGlyphArrowUp));
  EXPECT_EQ(test::cell_ink(sc, 33, 32, 3), test::glyph_bits(kGlyphArrowDown));
  // The cursor on the second letter: a blank shown inverted, a solid cell of colour 2.
  EXPECT_EQ(t.s().score.name_cursor, 35);
  EXPECT_EQ(test::cell_ink(sc, 90, 35, 2), 0xFFFFFFu);
  EXPECT_EQ(row_text(t.row(0)).substr(3), "A       ");
}

TEST(Aces, CtrlQQuitsTheNameEntry) {
  Scored t("tap APOSTROPHE\ndown CTRL Q\nwait 100\ntap ENTER\n");
  t.flight(0, 1);
  EXPECT_EQ(t.aces(), 0);
  EXPECT_EQ(row_text(t.row(0)).substr(3), "B       ");
}

TEST(ScorePause, AFreezesTheGameWithTheScoreShownUntilAIsPressedAgain) {
  Scored t("down A\nwait 300\nup A\nwait 3000\ntap A\nwait 50\n");
  t.flight(0, 1);
  t.machine->wait_us(1000);  // A goes down
  set_tone(*t.game, 2000);
  const uint64_t start = t.machine->now_us();
  score_pause(*t.game);
  EXPECT_GE(t.machine->now_us() - start, 3'400'000u);
  EXPECT_EQ(t.s().keyboard.key_state[kKeyA], 0);
  EXPECT_EQ(t.machine->tone_hz(), 0u);
  EXPECT_EQ(t.s().score.score_timer, 15);  // the score was shown; no frame ran
  EXPECT_TRUE(test::text_at(t.screen(), 132, 61, "              ", 3));
  // Without A nothing waits.
  const uint64_t later = t.machine->now_us();
  score_pause(*t.game);
  EXPECT_EQ(t.machine->now_us(), later);
}

}  // namespace
}  // namespace vex
