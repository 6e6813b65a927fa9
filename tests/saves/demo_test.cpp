/*
 * Runs the demo recorder and replayer one step at a time and checks the event area they share. The
 * recording tests set key_state, call record_frames and decode the area with events; the replay
 * test plants events with put and calls replay_step at chosen frame counts. demo_pos links the two
 * sides, as the write position while recording and the read position while replaying. The last
 * tests look at how loaded and built-in demos fill the area.
 */
#include "vex/saves/demo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/fixture.h"
#include "vex/game.h"

namespace vex {
namespace {

struct Event {
  int frame, key, state;
  bool operator==(const Event&) const = default;
};

// Stops at demo_pos, so bytes beyond the write position are not seen. Frame and key are stored low
// byte first: 0x80, 7 gives 0x80 | 7 << 8 = 1920.
std::vector<Event> events(const Game& g) {
  std::vector<Event> out;
  for (int p = 0; p < g.s.demo.demo_pos; p += kDemoEventBytes) {
    const uint8_t* e = &g.demo_buffer.events[p];
    out.push_back({e[0] | e[1] << 8, e[2] | e[3] << 8, e[4]});
  }
  return out;
}

void put(Game& g, int index, Event e) {
  uint8_t* p = &g.demo_buffer.events[index * kDemoEventBytes];
  p[0] = static_cast<uint8_t>(e.frame);
  p[1] = static_cast<uint8_t>(e.frame >> 8);
  p[2] = static_cast<uint8_t>(e.key);
  p[3] = static_cast<uint8_t>(e.key >> 8);
  p[4] = static_cast<uint8_t>(e.state);
}

// One frame of the recorder: the step, then the frame count moving on.
void record_frames(Game& g, int n) {
  for (int i = 0; i < n; ++i) {
    // The step sees the count before it moves on, so the first step of a new recording is frame 0.
    record_step(g);
    ++g.s.timer.frame_count;
  }
}

TEST(Demo, StartingARecordingClearsTheAreaAndResetsTheClocks) {
  test::TestGame t;
  // Nonzero values go in first, so the zeros checked below must come from start_recording; byte
  // 2999 is the last of the area.
  t.s().joystick.joystick_enabled = 0xFF;
  t.s().timer.frame_count = 500;
  t.s().fighters.world_seed = 1234;
  t.g().demo_buffer.events[2999] = 7;
  t.g().demo_buffer.last_recorded[5] = 0xFF;
  start_recording(t.g());
  EXPECT_EQ(t.s().demo.demo_recording, 0xFF);
  EXPECT_EQ(t.s().joystick.joystick_enabled, 0);
  EXPECT_EQ(t.s().timer.frame_count, 0);
  EXPECT_EQ(t.s().fighters.world_seed, 0);
  EXPECT_EQ(t.g().demo_buffer.events[2999], 0);
  EXPECT_EQ(t.g().demo_buffer.last_recorded[5], 0);
  // A replay keeps what the area holds.
  t.g().demo_buffer.events[10] = 9;
  start_replay(t.g());
  EXPECT_EQ(t.s().demo.demo_replaying, 0xFF);
  EXPECT_EQ(t.g().demo_buffer.events[10], 9);
}

TEST(Demo, KeyChangesAreRecordedInKeyOrderAndLLeavesNoTrace) {
  test::TestGame t;
  start_recording(t.g());
  uint8_t* keys = t.s().keyboard.key_state;
  record_frames(t.g(), 3);
  keys[kKeyP] = keys[kKeyZ] = keys[kKeyL] = keys[kKey3] = 0xFF;
  record_frames(t.g(), 2);
  // Frames 0 to 2 saw no key and frames 3 and 4 saw the four held, so these releases fall on frame
  // 5.
  keys[kKeyZ] = 0;
  keys[kKeyL] = 0;
  record_frames(t.g(), 1);
  const std::vector<Event> want = {
      {3, kKey3, 0xFF}, {3, kKeyP, 0xFF}, {3, kKeyZ, 0xFF}, {5, kKeyZ, 0}};
  EXPECT_EQ(events(t.g()), want);
}

TEST(Demo, ARecordingWithNoKeyEndsAfter1920FramesWithTheForcedEscAlone) {
  test::TestGame t;
  start_recording(t.g());
  record_frames(t.g(), kDemoFrameLimit);
  EXPECT_TRUE(events(t.g()).empty());
  record_frames(t.g(), 1);
  EXPECT_EQ(events(t.g()), (std::vector<Event>{{kDemoFrameLimit, kKeyEsc, 0xFF}}));
}

TEST(Demo, TheRecordingIsWoundUpWhenTheAreaIsNearlyFull) {
  test::TestGame t;
  start_recording(t.g());
  uint8_t* keys = t.s().keyboard.key_state;
  // A key changing every frame: 580 events fill 2,900 bytes, the next one reaches 2,905.
  for (int i = 0; i < 581; ++i) {
    keys[kKeyA] = static_cast<uint8_t>(i & 1 ? 0 : 0xFF);
    record_frames(t.g(), 1);
  }
  EXPECT_EQ(t.s().demo.demo_pos, 2905);
  EXPECT_EQ(keys[kKeyEsc], 0);
  // A is already down from i = 580, so frame 581 adds the Esc event alone and demo_pos goes to
  // 2910.
  keys[kKeyA] = 0xFF;
  record_frames(t.g(), 1);
  EXPECT_EQ(keys[kKeyEsc], 0xFF);
  EXPECT_EQ(events(t.g()).back(), (Event{581, kKeyEsc, 0xFF}));
  // Events past the 600th find no room and are dropped.
  for (int i = 0; i < 40; ++i) {
    // Starts with a release, since A is down, so that A changes on each of the 40 frames; the 90
    // bytes left hold 18 of these events.
    keys[kKeyA] = static_cast<uint8_t>(i & 1 ? 0xFF : 0);
    record_frames(t.g(), 1);
  }
  EXPECT_EQ(t.s().demo.demo_pos, kDemoAreaBytes);
}

TEST(Demo, TheReplayAppliesEveryEventDueInTheOrderRecordedAndSkipsUnknownKeys) {
  test::TestGame t;
  start_replay(t.g());
  put(t.g(), 0, {0, kKeyP, 0xFF});
  put(t.g(), 1, {2, kKeyZ, 0xFF});
  put(t.g(), 2, {2, 200, 0xFF});  // no such key: skipped, the replay goes on
  put(t.g(), 3, {2, kKeyZ, 0});   // the same frame: applied after the one before
  put(t.g(), 4, {9, kKeyX, 0xFF});
  uint8_t* keys = t.s().keyboard.key_state;
  t.s().timer.frame_count = 1;  // late: frame 0's event is applied at once
  replay_step(t.g());
  EXPECT_EQ(keys[kKeyP], 0xFF);
  EXPECT_EQ(t.s().demo.demo_pos, 5);
  t.s().timer.frame_count = 2;
  replay_step(t.g());
  EXPECT_EQ(keys[kKeyZ], 0);
  // Three events of five bytes were due at frame 2, so the position goes from 5 to 20; the one for
  // frame 9 waits.
  EXPECT_EQ(t.s().demo.demo_pos, 20);
  EXPECT_EQ(keys[kKeyX], 0);
  // The end of the area ends the replay's reading.
  t.s().demo.demo_pos = kDemoAreaBytes;
  t.s().timer.frame_count = 60000;
  replay_step(t.g());
  EXPECT_EQ(t.s().demo.demo_pos, kDemoAreaBytes);
}

TEST(Demo, AShortDemoFileLeavesNothingOfAnOlderOneBehindIt) {
  DemoBuffer b;
  std::memset(b.events, 0x77, sizeof b.events);
  const uint8_t file[10] = {1, 0, 3, 0, 0xFF, 4, 0, 5, 0, 0};
  load_demo_bytes(b, file, sizeof file);
  EXPECT_EQ(std::memcmp(b.events, file, sizeof file), 0);
  for (int i = 10; i < kDemoAreaBytes; ++i) ASSERT_EQ(b.events[i], 0) << i;
}

TEST(Demo, TheBuiltInFlightIsARecordingThatEndsWithItsEndEvent) {
  test::TestGame t;
  load_builtin_demo(t.g());
  const uint8_t* a = t.g().demo_buffer.events;
  int last_frame = 0, end = -1;
  for (int p = 0; p + kDemoEventBytes <= kDemoAreaBytes; p += kDemoEventBytes) {
    const int frame = a[p] | a[p + 1] << 8, key = a[p + 2] | a[p + 3] << 8;
    // An all-zero record marks the unused rest of the area; end keeps the offset of the last event
    // before it.
    if (frame == 0 && key == 0 && a[p + 4] == 0) break;
    ASSERT_GE(frame, last_frame) << p;
    ASSERT_LE(key, 82) << p;
    last_frame = frame;
    end = p;
  }
  ASSERT_GT(end, 0);
  EXPECT_EQ(a[end + 2], kDemoEndKey);
  EXPECT_EQ(a[end + 4], 0);
}

}  // namespace
}  // namespace vex
