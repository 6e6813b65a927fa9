// A wait loop that has settled lets its passes go by at once, up to the next input: the game
// must see every byte at the same virtual time as when each pass takes its millisecond.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixture.h"
#include "vex/game.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/headless_machine.h"

namespace vex {
namespace {

struct Seen {
  uint64_t t_us;
  uint8_t byte;
  bool operator==(const Seen&) const = default;
};

struct Logged {
  Game* g;
  std::vector<Seen> seen;
  static void handler(void* self, uint8_t byte) {
    auto* l = static_cast<Logged*>(self);
    l->seen.push_back({l->g->m->now_us(), byte});
    keyboard_byte(*l->g, byte);
  }
};

struct LoopRun {
  std::vector<Seen> seen;
  uint64_t end_us = 0;
  int passes = 0;
  int steps_taken = 0;  // times the loop took the A key off the table
};

// A menu-like loop: a held A steps a counter at the keyboard's repeat rate (each repeat sets
// the cleared state again), Enter ends the loop. `body` adds what else each pass does.
template <typename Body>
LoopRun run_loop(const std::string& script, bool watched, Body body) {
  test::ScriptedGame t(script);
  if (!watched) t.machine->watch_state(nullptr, 0);
  Logged log{&*t.game, {}};
  t.machine->install_keyboard_handler(&Logged::handler, &log);
  LoopRun r;
  uint8_t* keys = t.s().keyboard.key_state;
  while (!keys[kKeyEnter]) {
    if (keys[kKeyA]) {
      keys[kKeyA] = 0;
      ++r.steps_taken;
    }
    body(t);
    t.machine->idle();
    ++r.passes;
  }
  r.seen = log.seen;
  r.end_us = t.machine->now_us();
  return r;
}

constexpr const char* kScript =
    "wait 37\n"
    "down A\n"
    "wait 1350\n"
    "up A\n"
    "tap B\n"
    "wait 2003\n"
    "down F1\n"
    "down ENTER\n"
    "wait 100\n";

TEST(IdleJump, ASettledLoopSeesEveryKeyAtTheSameTimeInFarFewerPasses) {
  const auto nothing = [](test::ScriptedGame&) {};
  const LoopRun each = run_loop(kScript, false, nothing);
  const LoopRun jumped = run_loop(kScript, true, nothing);
  EXPECT_EQ(jumped.seen, each.seen);
  EXPECT_EQ(jumped.end_us, each.end_us);
  EXPECT_EQ(jumped.steps_taken, each.steps_taken);
  EXPECT_GT(each.steps_taken, 5);  // the first press and its repeats
  EXPECT_GT(each.passes, 3700);
  EXPECT_LT(jumped.passes, 100);
}

TEST(IdleJump, ALoopThatChangesItsStateOrLooksOutsideRunsEveryPass) {
  struct Case {
    const char* what;
    void (*body)(test::ScriptedGame&);
  } cases[] = {
      {"counts its passes", [](test::ScriptedGame& t) { ++t.s().timer.frame_count; }},
      {"reads the BIOS tick count",
       [](test::ScriptedGame& t) { t.s().timer.tick_start = t.machine->bios_ticks() & 0; }},
      {"reads the clock", [](test::ScriptedGame& t) { (void)t.machine->now_us(); }},
      {"beeps", [](test::ScriptedGame& t) { t.machine->speaker_gate(false); }},
      {"reads the game port", [](test::ScriptedGame& t) { (void)t.machine->game_port_read(); }},
      {"writes the screen", [](test::ScriptedGame& t) { t.machine->screen[5] ^= 1; }},
  };
  for (const Case& c : cases) {
    const LoopRun each = run_loop(kScript, false, c.body);
    const LoopRun jumped = run_loop(kScript, true, c.body);
    EXPECT_EQ(jumped.passes, each.passes) << c.what;
    EXPECT_EQ(jumped.seen, each.seen) << c.what;
    EXPECT_EQ(jumped.end_us, each.end_us) << c.what;
  }
}

TEST(IdleJump, ASettledLoopWithNothingDueReachesTheHourAtOnce) {
  test::ScriptedGame t("wait 5\nframes 1\n");
  for (int pass = 0;; ++pass) {
    ASSERT_LT(pass, 10) << "the loop stepped a millisecond at a time";
    try {
      t.machine->idle();
    } catch (const MachineQuit& q) {
      EXPECT_EQ(q.status, 3);
      // The same step as a pass at a time ends on: the first past the hour.
      EXPECT_GT(t.machine->now_us(), kHeadlessTimeLimitUs);
      EXPECT_LE(t.machine->now_us(), kHeadlessTimeLimitUs + 1000);
      EXPECT_EQ(t.machine->now_us() % 1000, 0u);
      return;
    }
  }
}

}  // namespace
}  // namespace vex
