// A mission starts the same whatever the last one left behind: the state right after the
// new-game set-up of a second mission equals that of the first mission of a fresh program,
// member for member, but for the members that are meant to stay from one mission to the next
// (the list below, with HACKING.md saying why each stays).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_run.h"
#include "tests/saves/played_states.h"
#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/script.h"
#include "vex/shell/menu.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

// What stays from one mission to the next, by design (HACKING.md, "What a new mission
// keeps", says why).
const std::set<std::string> kStays = {
    "score.score",                // the last score, until the next one is computed
    "score.new_row_line",         // where the last name went in the aces table
    "score.name_cursor",          //
    "score.aces.rows",            // the greatest aces of this run
    "timer.elapsed_s",            // the frame timer's last measurement and its start
    "timer.elapsed_ms",           //
    "timer.elapsed_us",           //
    "timer.tick_start",           //
    "timer.start_us",             //
    "timer.slow_machine",         // the calibration, or the player's T
    "menu.sim_type_cursor",       // the menu's cursors start on the last choice
    "joystick.joystick_enabled",  // the player's J, with its calibration
    "joystick.stick_low",         //
    "joystick.stick_high",        //
    "joystick.stick_count",       // the last reading of the game port
    "joystick.stick_buttons",     //
    "saves.save_names",           // the slot lists as last read or written
    "saves.demo_names",           //
    "saves.chooser_line",         // the dialogs' cursors
    "saves.editor_column",        //
};

struct Member {
  std::string name;
  size_t offset, size;
};

// The leaf members of the state from the saved-game layout list (records and arrays of
// records are named by their first element; a byte of a later element is named by the
// array).
std::vector<Member> layout() {
  std::ifstream in(VEX_SOURCE_DIR "/tests/shell/game_state_layout.txt");
  std::vector<Member> all;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream ss(line);
    Member m;
    if (ss >> m.name >> m.offset >> m.size) all.push_back(m);
  }
  return all;
}

// The innermost member holding byte `at`, without "[0]" steps.
std::string member_at(const std::vector<Member>& all, size_t at) {
  std::string best = "?";
  size_t best_size = ~size_t{0};
  for (const Member& m : all) {
    if (at < m.offset || at >= m.offset + m.size || m.size > best_size) continue;
    best = m.name;
    best_size = m.size;
  }
  const size_t bracket = best.find('[');
  return bracket == std::string::npos ? best : best.substr(0, bracket);
}

// A game driven through its cycle step by step, its keys from a script replaced at each step.
struct Cycle {
  Script script;
  std::unique_ptr<HeadlessMachine> machine;
  std::unique_ptr<Game> game = std::make_unique<Game>();

  Cycle() {
    MachineOptions o;
    o.headless = true;
    machine = std::make_unique<HeadlessMachine>(o, &script);
    machine->throw_on_quit = true;
    game->m = machine.get();
    keys("");
    start_up(*game);
  }
  // The keys from now on; a long wait after them keeps the script from ending the run.
  void keys(const std::string& text) {
    script = Script{};
    std::string error;
    ASSERT_TRUE(script_parse("keys", text + "\nwait 3000000\n", &script, &error)) << error;
  }
  // The menu with `choice`, then the new-game set-up: the state a mission starts from.
  GameState start_mission(const std::string& choice) {
    keys(choice);
    game->s.shell.menu_active = 1;
    run_menu(*game);
    new_game_setup(*game);
    return game->s;
  }
  // Flies `flight` until the mission ends and the aces table has been left.
  void fly(const std::string& flight) {
    // Enough Enter taps for the debriefing, a name in the aces table and its end.
    std::string ending = "wait 3000\n";
    for (int i = 0; i < 4; ++i) ending += "tap ENTER\nwait 300\n";
    keys(flight + ending);
    try {
      run_frames(*game);
    } catch (const MachineQuit& q) {
      ADD_FAILURE() << "the flight did not end its mission (status " << q.status << ")";
    }
  }
};

// The members of `b` that differ from `a`, but for those that stay.
std::set<std::string> carried(const GameState& a, const GameState& b) {
  static const std::vector<Member> all = layout();
  const auto* pa = reinterpret_cast<const uint8_t*>(&a);
  const auto* pb = reinterpret_cast<const uint8_t*>(&b);
  std::set<std::string> out;
  for (size_t i = 0; i < sizeof(GameState); ++i) {
    if (pa[i] == pb[i]) continue;
    const std::string m = member_at(all, i);
    if (!kStays.count(m)) out.insert(m);
  }
  return out;
}

std::string join(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + " ";
  return out;
}

// The choices from the program's start (the cursor on "COMBAT" and "COMMANDER"), and the same
// choice again from the menu that remembers it.
struct Choice {
  const char* name;
  std::string first, again;
};
const Choice kChoices[] = {
    {"PRACTICE, PILOT", "wait 300\ntap RIGHT\ntap RIGHT\ntap ENTER\ntap LEFT\ntap ENTER\n",
     "wait 300\ntap ENTER\ntap ENTER\n"},
    {"COMBAT, COMMANDER", "wait 300\ntap ENTER\ntap ENTER\n", "wait 300\ntap ENTER\ntap ENTER\n"},
    {"COMBAT PRACTICE, ACE", "wait 300\ntap RIGHT\ntap ENTER\ntap RIGHT\ntap ENTER\n",
     "wait 300\ntap ENTER\ntap ENTER\n"},
};

// Ways to end a mission: weapons in flight, sequences running, messages up, dialogs just
// closed, a recording.
struct Ending {
  const char* name;
  const char* flight;
};
const Ending kEndings[] = {
    {"at once", "frames 2\ntap ESC\n"},
    {"a gun burst in flight", "frames 10\ntap SPACE\nframes 1\ntap ESC\n"},
    {"in the bomb's impact flash", "frames 10\ntap 7\ntap SPACE\nframes 21\ntap ESC\n"},
    {"a frame later in the flash", "frames 10\ntap 7\ntap SPACE\nframes 22\ntap ESC\n"},
    {"a bomb falling", "frames 10\ntap 7\ntap SPACE\nframes 4\ntap ESC\n"},
    {"a missile leaving its rail", "frames 10\ntap 9\ntap SPACE\nframes 2\ntap ESC\n"},
    {"chaff, flares, the stores page", "frames 10\ntap C\ntap I\ntap 1\nframes 1\ntap ESC\n"},
    {"steering to a site", "frames 10\ntap 8\ntap E\nframes 3\ntap ESC\n"},
    {"a site key on the ground", "tap W\nframes 3\ntap ESC\n"},
    {"the map cleared, the score shown", "frames 10\ntap 6\ntap A\nwait 300\ntap A\ntap ESC\n"},
    {"a save dialog just closed",
     "frames 10\ndown CTRL S\nwait 150\nup CTRL S\nwait 300\ntap ESC\nframes 1\ntap ESC\n"},
    {"turning, throttle, nozzles", "frames 5\ndown P Z\nframes 30\ntap 3\nframes 20\ntap ESC\n"},
};

// Sequences a script cannot start blind (a missile needs a lock, the incoming shot an
// attacker above 10,000), left running by the ending mission as if it had ended in them.
struct Poke {
  const char* name;
  void (*apply)(GameState&);
};
const Poke kPokes[] = {
    {"a missile leaving its rail", [](GameState& s) { s.ground_fire.launch_step = 9; }},
    {"an incoming shot steered aside",
     [](GameState& s) {
       s.ground_fire.incoming_step = 7;
       s.ground_fire.incoming_x = 200;
     }},
    {"the bomb impact's last flash", [](GameState& s) { s.weapons.impact_delay = 1; }},
};

TEST(NewMission, StartsAsAfterAFreshProgramStartWhateverTheLastMissionLeft) {
  for (const Choice& c : kChoices) {
    Cycle fresh;
    const GameState first = fresh.start_mission(c.first);
    for (const Ending& e : kEndings) {
      SCOPED_TRACE(std::string(c.name) + ", ended " + e.name);
      Cycle t;
      t.start_mission(c.first);
      t.fly(e.flight);
      const GameState second = t.start_mission(c.again);
      EXPECT_EQ(join(carried(first, second)), "");
    }
    for (const Poke& p : kPokes) {
      SCOPED_TRACE(std::string(c.name) + ", ended in " + p.name);
      Cycle t;
      t.start_mission(c.first);
      t.fly("frames 4\ntap ESC\n");
      p.apply(t.game->s);
      const GameState second = t.start_mission(c.again);
      EXPECT_EQ(join(carried(first, second)), "");
    }
    for (unsigned seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", random flight " + std::to_string(seed));
      Cycle t;
      t.start_mission(c.first);
      // The random flight without its menu choices, ended by Esc.
      std::string flight = test::random_flight(seed, 60, true);
      flight = flight.substr(flight.find("tap ENTER\ntap ENTER\ntap ENTER\n") + 30);
      flight = flight.substr(0, flight.rfind("down CTRL Q"));
      t.fly(flight + "tap ESC\n");
      const GameState second = t.start_mission(c.again);
      EXPECT_EQ(join(carried(first, second)), "");
    }
  }
}

// A missile that was leaving its rail when the last mission ended stays there: the next
// mission keeps both missiles and has none in flight.
TEST(NewMission, AMissileLaunchedAtTheEjectionDoesNotFlyInTheNextMission) {
  Cycle t;
  const std::string combat_practice = "wait 300\ntap RIGHT\ntap ENTER\ntap ENTER\n";
  t.start_mission(combat_practice);
  t.fly("frames 4\ntap ESC\n");
  t.game->s.ground_fire.launch_step = 12;  // four frames from leaving the rail
  t.start_mission("wait 300\ntap ENTER\ntap ENTER\n");
  t.keys("");
  for (int frame = 0; frame < 8; ++frame) {
    run_frame_steps(*t.game);
    ASSERT_EQ(t.game->s.weapons.missile_flight, 0) << "frame " << frame;
  }
  EXPECT_EQ(t.game->s.aircraft.missiles, 2);
}

// An ejection in the flash of a bomb's impact: the next mission shows its sky and ground, not
// the flash.
TEST(NewMission, AnEjectionInABombsFlashLeavesTheNextViewClear) {
  // The share of the view's bytes that are all colour 3, as the flash paints it.
  auto white_share = [](const std::vector<uint8_t>& screen) {
    int white = 0, all = 0;
    for (int y = 10; y < 100; ++y) {
      const uint8_t* row = screen.data() + (y % 2) * 8192 + (y / 2) * 80;
      for (int x = 10; x < 70; ++x, ++all) white += row[x] == 0xFF;
    }
    return white * 100 / all;
  };
  // COMBAT PRACTICE as PILOT: a bomb at once; it strikes about 20 frames later and the view
  // flashes on every other frame of the next 8; Esc on two frames of the flash in turn.
  for (int frames : {21, 22}) {
    SCOPED_TRACE(frames);
    const std::string script =
        "wait 300\ntap RIGHT\ntap ENTER\ntap LEFT\ntap ENTER\nframes 10\ntap 7\ntap SPACE\n"
        "frames " +
        std::to_string(frames) +
        "\ndown ESC\nwait 500\nup ESC\nwait 3000\n"
        "tap ENTER\nwait 300\ntap ENTER\nwait 300\ntap ENTER\nwait 500\n"  // debriefing, aces, name
        "tap ENTER\ntap ENTER\nframes 8\nscreenshot next.raw\n";
    test::GameRun run("eject_in_flash", script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.screen("next.raw").size(), 16384u);
    EXPECT_LT(white_share(run.screen("next.raw")), 70) << "the next mission's view is white";
    // The first mission ended in the impact (the bomb timer held at 3 while its flash runs);
    // the second has its three bombs.
    const auto rows = run.trace();
    size_t end = 1;
    while (end < rows.size() && rows[end].at("frame") > rows[end - 1].at("frame")) ++end;
    ASSERT_LT(end, rows.size());
    EXPECT_EQ(rows[end - 1].at("bomb_timer"), 3);
    EXPECT_EQ(rows.back().at("bombs"), 3);
  }
}

}  // namespace
}  // namespace vex
