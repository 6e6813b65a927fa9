// The replay sets any key the key-state table holds (0 to 84, the keys a recording never
// writes included) and skips a key index beyond it.
#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "vex/game.h"
#include "vex/saves/demo.h"

namespace vex {
namespace {

TEST(ReplayKeys, KeysUpTo84AreReplayedAndLaterOnesSkipped) {
  struct Case {
    uint16_t key;
    bool replayed;
  } cases[] = {{0, true}, {82, true}, {83, true}, {84, true}, {85, false}, {0x100, false}};
  for (const Case& c : cases) {
    test::TestGame t;
    start_replay(t.g());
    uint8_t* e = t.g().demo_buffer.events;
    e[0] = 3;  // frame 3
    e[2] = static_cast<uint8_t>(c.key);
    e[3] = static_cast<uint8_t>(c.key >> 8);
    e[4] = 0xFF;
    e[5] = e[6] = 0xFF;  // the next event is far ahead
    t.s().timer.frame_count = 2;
    replay_step(t.g());
    EXPECT_EQ(t.s().demo.demo_pos, 0) << c.key;  // not due yet
    t.s().timer.frame_count = 3;
    replay_step(t.g());
    EXPECT_EQ(t.s().demo.demo_pos, kDemoEventBytes) << c.key;
    int down = 0;
    for (uint8_t k : t.s().keyboard.key_state) down += k != 0;
    EXPECT_EQ(down, c.replayed ? 1 : 0) << c.key;
    if (c.replayed) {
      EXPECT_EQ(t.s().keyboard.key_state[c.key], 0xFF) << c.key;
    }
  }
}

}  // namespace
}  // namespace vex
