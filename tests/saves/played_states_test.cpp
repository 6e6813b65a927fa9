// Every state the game reaches in play must save and load back: the range checks of a loaded
// game may refuse only what the game itself never writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/saves/played_states.h"
#include "vex/saves/game_file.h"

namespace vex {
namespace {

// Loads the saved bytes of `s` into a game standing elsewhere; true when it took them all.
bool loads_back(const GameState& s) {
  static uint8_t file[kGameFileBytes];
  game_file_bytes(s, file);
  static GameState other;
  other = GameState{};
  if (!load_game_bytes(other, file, sizeof file)) return false;
  GameState expected = s;
  expected.keyboard = other.keyboard;  // the keys held are the keyboard's, not the file's
  return std::memcmp(&expected, &other, sizeof other) == 0;
}

struct Flight {
  std::string name;
  std::string script;
};

std::vector<Flight> flights() {
  std::vector<Flight> out;
  const char* const files[] = {
      "tests/golden/hover.txt",
      "tests/golden/circuit.txt",
      "tests/golden/airborne.txt",
      "tests/golden/combat.txt",
      "tests/golden/combat_practice.txt",
      "tests/golden/mission0_red_mountain_pass.txt",
      "tests/golden/mission1_the_tea_party.txt",
      "tests/golden/mission2_asylum_run.txt",
      "tests/golden/mission3_insanity_flight.txt",
      "tests/golden/mission4_lucifers_own_backyard.txt",
      "tests/golden/mission5_the_mig_alley_gauntlet.txt",
      "tests/golden/mission6_operation_strike_force.txt",
      "tests/determinism/busy.txt",
      "tests/flight/low_over_tanks.txt",
      "docs/first-flight.txt",
      "docs/conventional-take-off.txt",
  };
  for (const char* f : files)
    out.push_back({f, test::read_text(std::string(VEX_SOURCE_DIR "/") + f)});
  // The site keys pressed on the ground and in the air, a save and a load, the demo
  // recorder with its save dialog and a replay.
  out.push_back({"site keys, save and load", test::kSiteKeysSaveLoadAndDemo});
  for (unsigned seed = 1; seed <= 12; ++seed)
    out.push_back({"random flight " + std::to_string(seed), test::random_flight(seed, 400)});
  return out;
}

TEST(PlayedStates, EveryStateReachedInPlaySavesAndLoadsBack) {
  for (const Flight& f : flights()) {
    long seen = 0, refused = 0;
    uint32_t first_refused_frame = 0;
    std::string first_fault;
    bool in_menu = false, flying = false;
    ASSERT_TRUE(test::fly_watching(f.name, f.script, [&](const GameState& s) {
      // From the first frame of the first flight on: the menus, the flights, the dialogs,
      // the debriefings and the menus of the games after it.
      if (s.shell.menu_active == 1) in_menu = true;
      if (in_menu && s.shell.menu_active == 0) flying = true;
      if (!flying) return;
      // Every state is range-checked; every 16th is saved and loaded whole.
      const bool ok = (++seen % 16 == 0) ? loads_back(s) : state_in_range(s);
      if (!ok && refused++ == 0) {
        first_refused_frame = s.timer.frame_count;
        const char* fault = state_range_fault(s);
        first_fault = fault ? fault : "(the bytes loaded back differ)";
      }
    })) << f.name;
    EXPECT_GT(seen, 100) << f.name;
    EXPECT_EQ(refused, 0) << f.name << ": " << refused << " of " << seen
                          << " states refused, the first at frame " << first_refused_frame
                          << " for " << first_fault;
  }
}

}  // namespace
}  // namespace vex
