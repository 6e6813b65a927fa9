/*
 * Runs the opening menu, the mission list and the new-game set-up under scripted key presses, then
 * checks the state they leave and the picture on the screen. Screens are compared byte by byte
 * with the shipped pictures, on which the expected boxes are highlighted by code in the tests
 * themselves; the title box is left out of that comparison and read as text instead. A script has
 * to press Enter for each choice, since the menu returns after the skill row and the list after
 * one mission. The last part skips the keyboard: it edits world objects and counters directly and
 * asks check_mission_objective whether the mission is won.
 */
#include "vex/shell/menu.h"
#include "vex/cockpit/messages.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/builtin_pictures.h"
#include "vex/render/draw2d.h"
#include "vex/shell/spine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/screen_text.h"
#include "tests/fixture.h"

namespace vex {
namespace {

// A scripted game with the display set up as at program start.
struct Scripted : test::ScriptedGame {
  explicit Scripted(const std::string& text) : ScriptedGame(text) {
    display_detect(*game);
    display_init(*game);
  }
};

// A highlighted byte: colours 1 and 2 swapped, then every pixel inverted (0 and 3 trade places).
uint8_t highlighted(uint8_t b) {
  // Pixels are two bits each, the leftmost in the top bits. 0x1B holds colours 0, 1, 2, 3; the
  // swap gives 0, 2, 1, 3 and the inversion 3, 1, 2, 0, which is 0xD8. The two steps cancel out
  // for colours 1 and 2, so only 0 and 3 look different in the end.
  uint8_t out = 0;
  for (int px = 0; px < 4; ++px) {
    const int c = (b >> (6 - 2 * px)) & 3;
    const int swapped = c == 1 ? 2 : c == 2 ? 1 : c;
    out = static_cast<uint8_t>(out | ((3 - swapped) << (6 - 2 * px)));
  }
  return out;
}

// Where the menu and mission pictures are highlighted: (top line, byte column, width in bytes,
// height in lines), as the boxes are drawn on the pictures. Written out here rather than taken
// from the game's tables, so a wrong box in the game shows.
struct Box {
  int top, col, width, height;
};
// Indexed by simulation type, with 0 to 2 in the upper row and 3 to 5 below. The boxes of a row
// meet without a gap: 10 + 20 = 30 and 30 + 21 = 51. Some tops differ by one line within a row, so
// they cannot be derived from one another.
constexpr Box kTypeBox[6] = {{68, 10, 20, 22}, {68, 30, 21, 22}, {68, 51, 20, 22},
                             {95, 10, 20, 22}, {96, 30, 21, 22}, {96, 51, 20, 22}};
constexpr Box kSkillBox[3] = {{137, 10, 20, 23}, {138, 30, 21, 23}, {138, 51, 20, 23}};
constexpr Box mission_row(int i) { return {71 + 15 * i, 10, 60, 12}; }

// Counts the screen bytes, outside the title box (lines 14..45), that differ from the picture
// with exactly the given boxes highlighted.
int bytes_off_the_picture(const uint8_t* screen, const uint8_t* picture,
                          std::initializer_list<Box> boxes) {
  int differing = 0;
  for (int y = 0; y < 200; ++y) {
    // Prompts and briefings are written over the picture here, so these lines would never match
    // it. The tests that care about them read them back as text.
    if (y >= 14 && y <= 45) continue;
    for (int col = 0; col < 80; ++col) {
      bool lit = false;
      for (const Box& b : boxes)
        lit = lit || (y >= b.top && y < b.top + b.height && col >= b.col && col < b.col + b.width);
      // A byte inside a box must be highlighted and one outside must be untouched. A missing box,
      // a stray one and one that is off by a line or a column therefore all raise the count.
      const uint8_t want = lit ? highlighted(test::picture_byte(picture, y, col))
                               : test::picture_byte(picture, y, col);
      if (screen[screen_offset(y, col)] != want) ++differing;
    }
  }
  return differing;
}

TEST(Menu, ProgramLoadValues) {
  // Built without any set-up call, so these are the initial values of the state. The cases below
  // rely on them: a menu that is not told otherwise starts on COMBAT, type 3, and skill 1.
  Game g;
  EXPECT_EQ(g.s.menu.sim_type, kSimCombat);
  EXPECT_EQ(g.s.menu.sim_type_cursor, kSimCombat);
  EXPECT_EQ(g.s.menu.skill_level, 1);
}

TEST(Menu, HighlightMovesOnTheTypeRows) {
  struct Case {
    uint16_t from;
    const char* key;
    uint16_t to;
  };
  // LEFT and RIGHT walk through the six types as one ring, so 2 leads to 3 across the rows and 0
  // leads back to 5. UP and DOWN move by three and stop at the outer rows: 0 stays 0 and 4 stays
  // 4. Z, SLASH and APOSTROPHE act as left, down and up.
  const Case cases[] = {
      {0, "UP", 0}, {0, "DOWN", 3},  {0, "LEFT", 5},       {5, "RIGHT", 0},
      {3, "UP", 0}, {4, "DOWN", 4},  {2, "RIGHT", 3},      {3, "LEFT", 2},
      {1, "Z", 0},  {1, "SLASH", 4}, {4, "APOSTROPHE", 1},
  };
  for (const Case& c : cases) {
    // The first Enter takes the type and the second takes the skill level, without which run_menu
    // would not return.
    Scripted t(std::string("wait 10\ntap ") + c.key + "\ntap ENTER\ntap ENTER\nwait 1000\n");
    // The cursor is separate from the chosen type. Placing it here lets a single key press show
    // one step from any box.
    t.s().menu.sim_type_cursor = c.from;
    run_menu(*t.game);
    EXPECT_EQ(t.s().menu.sim_type, c.to) << c.from << " " << c.key;
    EXPECT_EQ(t.s().menu.sim_type_cursor, c.to);
    // The option table repeats the choice as flags, with 0xFF for the chosen type and 0 for the
    // rest.
    for (int k = 0; k < kSimTypeCount; ++k)
      EXPECT_EQ(t.s().menu.sim_option[k], k == c.to ? 0xFF : 0);
    EXPECT_EQ(bytes_off_the_picture(t.screen(), menu_picture, {kTypeBox[c.to], kSkillBox[1]}), 0)
        << c.from << " " << c.key;
  }
}

TEST(Menu, SkillRowMovesLeftAndRightOnly) {
  struct Case {
    uint16_t from;
    const char* keys;
    uint16_t to;
  };
  // The three skill levels form a ring of their own: 0 goes left to 2, and 2 goes right to 0. UP
  // and DOWN change nothing because there is just one row.
  const Case cases[] = {
      {1, "LEFT", 0},  {0, "LEFT", 2}, {2, "RIGHT", 0},
      {0, "RIGHT", 1}, {1, "UP", 1},   {1, "DOWN", 1},
  };
  for (const Case& c : cases) {
    Scripted t(std::string("wait 10\ntap ENTER\ntap ") + c.keys + "\ntap ENTER\nwait 1000\n");
    t.s().menu.skill_level = c.from;
    run_menu(*t.game);
    EXPECT_EQ(t.s().menu.skill_level, c.to) << c.from << " " << c.keys;
    EXPECT_EQ(t.s().menu.sim_type, kSimCombat);  // the type row kept its box
    EXPECT_EQ(bytes_off_the_picture(t.screen(), menu_picture, {kTypeBox[3], kSkillBox[c.to]}), 0)
        << c.from << " " << c.keys;
  }
}

TEST(Menu, BothHighlightsStayAndNothingElseOfThePictureChanges) {
  // From COMBAT, type 3, two steps right reach 5. After Enter, one more step takes the skill from
  // 1 to 2.
  Scripted t("wait 10\ntap RIGHT\ntap RIGHT\ntap ENTER\ntap RIGHT\ntap ENTER\nwait 1000\n");
  run_menu(*t.game);
  ASSERT_EQ(t.s().menu.sim_type, kSimPractice);
  ASSERT_EQ(t.s().menu.skill_level, 2);
  // The picture as shipped with exactly the "PRACTICE" and "ACE" boxes highlighted.
  EXPECT_EQ(bytes_off_the_picture(t.screen(), menu_picture, {kTypeBox[5], kSkillBox[2]}), 0);
  // Checked separately because the picture comparison skips the lines of the title box.
  EXPECT_TRUE(test::text_at(t.screen(), 24, 26, "  PLEASE SELECT THE TYPE OF", 3));
  EXPECT_TRUE(test::text_at(t.screen(), 32, 26, "  SIMULATION YOU WOULD LIKE", 3));
}

TEST(Menu, F1AtAnyMomentOfTheTypeChoiceHidesTheMountains) {
  struct Case {
    const char* script;
    uint8_t hidden;
  };
  // F1 counts as the first key, held between two others, or still held while Enter goes down. Once
  // Enter has ended the type choice it has no effect, and the last row reads 0, not the 0xFF put
  // there beforehand.
  const Case cases[] = {
      {"wait 10\ntap F1\ntap RIGHT\ntap LEFT\ntap ENTER\ntap ENTER\n", 0xFF},         // first
      {"wait 10\ntap RIGHT\ndown F1\nwait 30\nup F1\ntap ENTER\ntap ENTER\n", 0xFF},  // between
      {"wait 10\ndown F1\nwait 30\ndown ENTER\nwait 30\nup F1 ENTER\ntap ENTER\n",
       0xFF},                                          // with Enter
      {"wait 10\ntap ENTER\ntap F1\ntap ENTER\n", 0},  // skill row: no
  };
  for (const Case& c : cases) {
    Scripted t(std::string(c.script) + "wait 1000\n");
    t.s().menu.hide_mountains = 0xFF;  // left from the last game: the menu clears it
    run_menu(*t.game);
    EXPECT_EQ(t.s().menu.hide_mountains, c.hidden) << c.script;
  }
}

TEST(Menu, CtrlQQuitsTheMenu) {
  Scripted t("wait 10\ndown CTRL Q\nwait 1000\n");
  try {
    // Quitting does not return through run_menu: it leaves by throwing MachineQuit, whose status 0
    // marks a normal exit. Coming back to the next line is therefore the failure.
    run_menu(*t.game);
    FAIL() << "the menu returned";
  } catch (const MachineQuit& q) {
    EXPECT_EQ(q.status, 0);
  }
}

TEST(Menu, OpeningTheMenuPlaysMission6UnlessAMissionIsChosen) {
  Scripted t("wait 10\ntap ENTER\ntap ENTER\nwait 1000\n");
  // A leftover mission must not survive opening the menu. The script accepts COMBAT, so the
  // mission list never runs to choose another and 6 remains.
  t.s().menu.mission_number = 2;
  run_menu(*t.game);
  EXPECT_EQ(t.s().menu.mission_number, 6);
}

TEST(DrawMessage, StoresGlyphsFromTheNextColumnAndBreaksToTheSecondWindowLine) {
  test::TestGame t;
  std::memset(t.m().screen, 0xFF, kScreenBytes);
  draw_message(t.g(), 132, 60, "GS A\xFFOK:");
  EXPECT_TRUE(test::text_at(t.m().screen, 132, 61, "GS A", 3));
  EXPECT_TRUE(test::text_at(t.m().screen, 140, 61, "OK:", 3));
  // Store mode: the cells are replaced, the blank one is black.
  EXPECT_EQ(t.m().screen[screen_offset(133, 63)], 0);
  EXPECT_EQ(t.m().screen[screen_offset(132, 60)], 0xFF);  // nothing at the given column itself
  EXPECT_EQ(t.m().screen[screen_offset(132, 65)], 0xFF);  // nor past the text
}

// The briefing lines of each mission, as read back: (scanline, first cell, text).
struct Line {
  int y, col;
  const char* text;
};
const std::vector<std::vector<Line>> kBriefingScreens = {
    {{25, 24, " TANK SQUADRON REPORTED TO THE"}, {33, 24, "NORTH EAST FIND AND DESTROY THEM"}},
    {{22, 24, "THREE MIGS INVITE YOU TO A PARTY"},
     {30, 24, "    TAKE OUT TWO OF THEM        "},
     {38, 24, "         DONT BE LATE           "}},
    {{25, 24, "     DESTROY THE THREE SAMS     "}, {33, 24, "       TO THE SOUTH EAST        "}},
    {{22, 24, "FLY NORTH EAST TO A LANDING SITE"},
     {30, 24, "BUT BEFORE YOU LAND DESTROY THE"},
     {38, 24, "THREATENING SAM SITE NEARBY      "}},
    {{22, 23, "CLEAR THE ENTIRE FOFTRAK BLOCK OF"},
     {30, 23, "ENEMY FORCES BUT IF YOU GO OUTSIDE "},
     {38, 23, "THEY WILL BE QUICK TO MOVE IN AGAIN"}},
    {{22, 24, " DESTROY THREE MIGS WITHOUT USING"}, {30, 24, "   ANY MISSILES CHAFF OR FLARES  "}},
    {{22, 22, "FLY 00200 MILES NORTH EAST SEEK OUT"},
     {30, 24, "    AND DESTROY THE ENEMY BASE   "},
     {38, 24, "BUT WATCH YOUR FUEL AND HOME BASE"}},
};

// True when the title box (lines 14..45, columns 22..57) is black outside the given lines.
bool title_box_black_except(const uint8_t* screen, const std::vector<Line>& lines) {
  for (int y = 14; y <= 45; ++y) {
    bool text_line = false;
    for (const Line& l : lines) text_line |= (y >= (l.y & ~1) && y < (l.y & ~1) + 6);
    if (text_line) continue;
    for (int col = 22; col <= 57; ++col)
      if (screen[screen_offset(y, col)] != 0) return false;
  }
  return true;
}

TEST(MissionList, EveryBriefingReadsAsWritten) {
  test::TestGame t;
  // A non-black fill, so the title box can only pass if show_briefing clears it.
  std::memset(t.m().screen, 0x55, kScreenBytes);
  // The two-line briefings 0, 2 and 5 each follow a three-line one, 4, 1 and 3. A third line left
  // over from the mission before would show up as a title box that is not black.
  for (int m : {4, 0, 6, 1, 2, 3, 5}) {  // each drawn over the last
    show_briefing(t.g(), m);
    EXPECT_EQ(t.s().menu.mission_number, m);
    for (const Line& l : kBriefingScreens[static_cast<size_t>(m)])
      EXPECT_TRUE(test::text_at(t.m().screen, l.y, l.col, l.text, 3)) << "mission " << m;
    EXPECT_TRUE(title_box_black_except(t.m().screen, kBriefingScreens[static_cast<size_t>(m)]))
        << m;
  }
}

TEST(MissionList, UpWrapsAndEnterPlaysTheLastBriefed) {
  // The list opens on mission 0, so the keys lead to 6, 5 and back to 6. Enter then plays the
  // mission whose briefing is on the screen.
  Scripted t("wait 600\ntap UP\ntap UP\ntap DOWN\ntap ENTER\nwait 1000\n");
  run_mission_list(*t.game);
  EXPECT_EQ(t.s().menu.mission_number, 6);
  for (const Line& l : kBriefingScreens[6])
    EXPECT_TRUE(test::text_at(t.screen(), l.y, l.col, l.text, 3));
}

TEST(MissionList, HoldingDownStepsAtTheKeyboardRepeatRate) {
  // Held 1,250 ms: the press, then repeats at 500, 600, ..., 1,200 ms: nine steps.
  Scripted t("wait 600\ndown DOWN\nwait 1250\nup DOWN\nwait 300\ntap ENTER\nwait 1000\n");
  run_mission_list(*t.game);
  // One press and eight repeats make nine steps from mission 0. With seven missions the selection
  // wraps once and ends on 2, the mission whose briefing and box are checked next.
  EXPECT_EQ(t.s().menu.mission_number, 9 % kMissionCount);
  for (const Line& l : kBriefingScreens[2])
    EXPECT_TRUE(test::text_at(t.screen(), l.y, l.col, l.text, 3));
  // Only the box of mission 2 is highlighted.
  EXPECT_EQ(bytes_off_the_picture(t.screen(), mission_picture, {mission_row(2)}), 0);
}

TEST(MissionList, CtrlQQuits) {
  Scripted t("wait 600\ndown CTRL Q\nwait 1000\n");
  EXPECT_THROW(run_mission_list(*t.game), MachineQuit);
}

TEST(MenuChoices, CombatPracticeStartsInTheAir) {
  test::TestGame t;
  new_game_setup(t.g());  // with the program-load choice, "COMBAT": on the ground
  EXPECT_EQ(t.s().aircraft.altitude, 64);
  EXPECT_EQ(t.s().menu.sim_option[kSimCombat], 0xFF);
  // The same game is set up a second time, so the values of the start on the ground must be
  // replaced and the COMBAT flag cleared again.
  t.s().menu.sim_type = kSimCombatPractice;
  new_game_setup(t.g());
  const OwnAircraft& a = t.s().aircraft;
  EXPECT_EQ(a.fuel, 248);
  EXPECT_EQ(a.altitude, 16000);
  EXPECT_EQ(a.pos_x, 0x10000u);
  EXPECT_EQ(a.pos_z, 0u);
  EXPECT_EQ(a.throttle, 200);
  EXPECT_EQ(a.gear_up, 1);
  // The high byte holds the speed in whole units.
  EXPECT_EQ(a.speed >> 8, 120);
  EXPECT_EQ(a.speed_band, 8);
  EXPECT_EQ(a.elevator, 12);
  EXPECT_EQ(a.heading, 0);
  EXPECT_EQ(t.s().flight.on_ground, 0);
  for (int k = 0; k < kSimTypeCount; ++k)
    EXPECT_EQ(t.s().menu.sim_option[k], k == kSimCombatPractice ? 0xFF : 0);
}

TEST(MenuChoices, MissionRunsTheListAfterTheSetUpReleasedEnter) {
  Scripted t("wait 600\ntap DOWN\ntap ENTER\nwait 1000\n");
  // If the set-up left this flag standing, the list would see Enter at once and play mission 0
  // before DOWN is pressed. The expected mission 1 shows that the list waited for a new press.
  t.s().keyboard.key_state[kKeyEnter] = 0xFF;  // still down from the menu
  t.s().menu.sim_type = kSimMission;
  new_game_setup(*t.game);
  EXPECT_EQ(t.s().menu.mission_number, 1);
  EXPECT_EQ(t.s().aircraft.altitude, 64);
}

// Objectives: the world as at mission start, then what each mission asks for.
struct Objective : test::TestGame {
  // The mission number is set after new_game_setup, so the set-up cannot replace it. The default
  // COMBAT choice also means that no mission list is run.
  Objective(int mission) {
    new_game_setup(g());
    s().menu.mission_number = static_cast<uint8_t>(mission);
  }
  WorldObject& slot(int i) { return s().world.objects[i]; }
  // Calling this has a side effect: the check clears on_landing_site. A case should therefore do
  // its set-up and call it once.
  bool met() {
    check_mission_objective(g());
    return s().shell.mission_complete == 1;
  }
  // The first tank group counts as wiped out when slot 28 has left its starting square in z, and
  // not when tanks have state 0. Adding 0x10000 moves it by exactly one square.
  void wipe_out_first_tank_group() { slot(28).z += 0x10000; }
  // Both ends of the range are included. State 0 is what the objective check takes as destroyed.
  void destroy(int from, int to) {
    for (int i = from; i <= to; ++i) slot(i).state = 0;
  }
};

TEST(Objectives, EachMissionMetAndNotMet) {
  struct Case {
    int mission;
    const char* what;
    std::function<void(Objective&)> set_up;
    bool met;
  };
  // Near misses leave out one condition at a time. In mission 0, a move of 0x1000000 is 256
  // squares; the low byte of the square number stays the same, so it does not count. Mission 6
  // depends on slot 12, and destroying 21 to 27 does not help.
  const Case cases[] = {
      {0, "nothing done", [](Objective&) {}, false},
      {0, "first group re-formed", [](Objective& o) { o.wipe_out_first_tank_group(); }, true},
      {0, "square 256: low byte 0", [](Objective& o) { o.slot(28).z += 0x1000000; }, false},
      {0, "other tanks destroyed", [](Objective& o) { o.destroy(28, 31); }, false},
      {1, "one fighter", [](Objective& o) { o.s().mission_end.kills_aircraft = 1; }, false},
      {1, "two fighters", [](Objective& o) { o.s().mission_end.kills_aircraft = 2; }, true},
      {2, "two of the three SAMs", [](Objective& o) { o.destroy(22, 23); }, false},
      {2, "all three", [](Objective& o) { o.destroy(22, 24); }, true},
      {2, "hidden and no hit points",
       [](Objective& o) {
         o.destroy(22, 24);
         // State 0x8000 counts as destroyed as well: the top bit is set but nothing is left in the
         // bits below it.
         o.slot(23).state = 0x8000;
       },
       true},
      {3, "all but landing",
       [](Objective& o) {
         o.s().world_work.current_block_col = 1;
         o.s().world_work.current_block_row = 2;
         o.destroy(21, 21);
       },
       false},
      {3, "landed",
       [](Objective& o) {
         // Mission 3 needs block column 1, row 2, slot 21 destroyed and the aircraft on a landing
         // site. The cases around this one drop the landing, swap column and row, or leave the SAM
         // standing.
         o.s().world_work.current_block_col = 1;
         o.s().world_work.current_block_row = 2;
         o.destroy(21, 21);
         o.s().menu.on_landing_site = 1;
       },
       true},
      {3, "landed in the wrong block",
       [](Objective& o) {
         o.s().world_work.current_block_col = 2;
         o.s().world_work.current_block_row = 1;
         o.destroy(21, 21);
         o.s().menu.on_landing_site = 1;
       },
       false},
      {3, "landed, SAM standing",
       [](Objective& o) {
         o.s().world_work.current_block_col = 1;
         o.s().world_work.current_block_row = 2;
         o.s().menu.on_landing_site = 1;
       },
       false},
      {4, "block cleared at home",
       [](Objective& o) {
         o.wipe_out_first_tank_group();
         o.destroy(22, 26);
       },
       true},
      {4, "block cleared, now in block B",
       [](Objective& o) {
         // Mission 4 wants the tank group gone, slots 22 to 26 destroyed and the aircraft inside
         // the area. Column 1 is still inside it; column 2 or row 1 is outside and loses the
         // mission even with the enemies gone.
         o.wipe_out_first_tank_group();
         o.destroy(22, 26);
         o.s().world_work.current_block_col = 1;
       },
       true},
      {4, "went outside to the east",
       [](Objective& o) {
         o.wipe_out_first_tank_group();
         o.destroy(22, 26);
         o.s().world_work.current_block_col = 2;
       },
       false},
      {4, "went north",
       [](Objective& o) {
         o.wipe_out_first_tank_group();
         o.destroy(22, 26);
         o.s().world_work.current_block_row = 1;
       },
       false},
      {4, "one SAM left",
       [](Objective& o) {
         o.wipe_out_first_tank_group();
         o.destroy(22, 25);
       },
       false},
      {4, "tanks still there", [](Objective& o) { o.destroy(22, 26); }, false},
      {5, "three fighters clean", [](Objective& o) { o.s().mission_end.kills_aircraft = 3; }, true},
      {5, "two fighters", [](Objective& o) { o.s().mission_end.kills_aircraft = 2; }, false},
      {5, "a missile fired",
       [](Objective& o) {
         o.s().mission_end.kills_aircraft = 3;
         o.s().aircraft.missiles = 1;
       },
       false},
      {5, "a chaff released",
       [](Objective& o) {
         // 8 is one less than the 9 that servicing loads, so a single release is enough to fail
         // mission 5 despite three kills.
         o.s().mission_end.kills_aircraft = 3;
         o.s().weapons.chaff_count = 8;
       },
       false},
      {5, "a flare released",
       [](Objective& o) {
         o.s().mission_end.kills_aircraft = 3;
         o.s().weapons.flare_count = 8;
       },
       false},
      {6, "base standing", [](Objective& o) { o.destroy(21, 27); }, false},
      {6, "base destroyed", [](Objective& o) { o.destroy(12, 12); }, true},
  };
  for (const Case& c : cases) {
    Objective o(c.mission);
    // Starting from the opposite of the expected answer makes a check that writes nothing fail,
    // both for missions that are met and for those that are not.
    o.s().shell.mission_complete = c.met ? 0 : 1;  // the test sets it either way
    c.set_up(o);
    EXPECT_EQ(o.met(), c.met) << "mission " << c.mission << ": " << c.what;
    // The landing flag is used up by the check whether or not the mission was met, including in
    // the cases that set it to 1.
    EXPECT_EQ(o.s().menu.on_landing_site, 0);
  }
}

}  // namespace
}  // namespace vex
