#include "vex/saves/demo.h"

#include <cstring>

#include "vex/game.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/machine.h"
#include "vex/saves/demo_dialogs.h"

namespace vex {

namespace {

constexpr uint8_t kRecordedNot = kKeyL;  // L never goes into a demo
constexpr uint8_t kLastReplayedKey = 84;

void put_event(DemoBuffer& b, uint16_t pos, uint16_t frame, uint16_t key, uint8_t state) {
  uint8_t* e = &b.events[pos];
  e[0] = static_cast<uint8_t>(frame);
  e[1] = static_cast<uint8_t>(frame >> 8);
  e[2] = static_cast<uint8_t>(key);
  e[3] = static_cast<uint8_t>(key >> 8);
  e[4] = state;
}

// Appends an event if the area has room for it.
void append_event(Game& g, uint16_t frame, uint16_t key, uint8_t state) {
  uint16_t& pos = g.s.demo.demo_pos;
  if (pos > kDemoAreaBytes - kDemoEventBytes) return;
  put_event(g.demo_buffer, pos, frame, key, state);
  pos = static_cast<uint16_t>(pos + kDemoEventBytes);
}

// Joystick off, frame count 0, the first event next, the combat world's generator reset.
void start_demo(Game& g) {
  GameState& s = g.s;
  s.joystick.joystick_enabled = 0;
  s.timer.frame_count = 0;
  s.demo.demo_pos = 0;
  s.fighters.world_seed = 0;
}

}  // namespace

void start_recording(Game& g) {
  start_demo(g);
  g.s.demo.demo_recording = 0xFF;
  g.demo_buffer = DemoBuffer{};
}

void start_replay(Game& g) {
  start_demo(g);
  g.s.demo.demo_replaying = 0xFF;
}

void record_step(Game& g) {
  GameState& s = g.s;
  uint8_t* keys = s.keyboard.key_state;
  // The forced Esc winds the recording up; it is recorded below like any key.
  if (s.demo.demo_pos >= kDemoWindUpBytes) keys[kKeyEsc] = 0xFF;
  if (s.timer.frame_count >= kDemoFrameLimit) keys[kKeyEsc] = 0xFF;
  uint8_t* last = g.demo_buffer.last_recorded;
  for (int i = 0; i < kDemoKeys; ++i) {
    if (i == kRecordedNot || keys[i] == last[i]) continue;
    last[i] = keys[i];
    append_event(g, s.timer.frame_count, static_cast<uint16_t>(i), keys[i]);
  }
}

void replay_step(Game& g) {
  GameState& s = g.s;
  uint16_t& pos = s.demo.demo_pos;
  const uint8_t* area = g.demo_buffer.events;
  while (pos <= kDemoAreaBytes - kDemoEventBytes) {
    const uint8_t* e = &area[pos];
    const uint16_t frame = static_cast<uint16_t>(e[0] | e[1] << 8);
    if (frame > s.timer.frame_count) break;
    const uint16_t key = static_cast<uint16_t>(e[2] | e[3] << 8);
    if (key <= kLastReplayedKey) s.keyboard.key_state[key] = e[4];
    pos = static_cast<uint16_t>(pos + kDemoEventBytes);
  }
}

void record_eject(Game& g) {
  GameState& s = g.s;
  if (!s.demo.demo_recording || s.keyboard.key_state[kKeyEsc] == 0) return;
  uint8_t& last = g.demo_buffer.last_recorded[kKeyEsc];
  if (last == 0xFF) return;  // already recorded (the forced Esc, or one held since a step)
  last = 0xFF;
  // The frame count has moved on to the next frame by the time the shell reads its keys.
  append_event(g, static_cast<uint16_t>(s.timer.frame_count - 1), kKeyEsc, 0xFF);
}

void stop_recording(Game& g) {
  GameState& s = g.s;
  append_event(g, s.timer.frame_count, kDemoEndKey, 0);
  s.demo.demo_recording = 0;
  // The Esc that ended the recording (the forced one above all) would cancel the dialog at
  // once; the dialog starts with it released. An Esc the player still holds would come back
  // with the keyboard's repeat and close the dialog unseen: the dialog waits for its release.
  s.keyboard.key_state[kKeyEsc] = 0;
  while (esc_held(g)) g.m->idle();
  s.keyboard.key_state[kKeyEsc] = 0;
  save_demo_dialog(g);
}

void stop_replay(Game& g) { g.s.demo.demo_replaying = 0; }

void load_builtin_demo(Game& g) { std::memcpy(g.demo_buffer.events, builtin_demo, kDemoAreaBytes); }

}  // namespace vex
