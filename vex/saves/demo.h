// Demo recording and replay of key changes.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct DemoState {
  uint8_t demo_recording = 0;  // 0 or 0xFF
  uint8_t demo_replaying = 0;  // 0 or 0xFF
};
struct DemoBuffer {};

void start_recording(Game& g);
void start_replay(Game& g);
void record_step(Game& g);
void replay_step(Game& g);
void stop_recording(Game& g);
void stop_replay(Game& g);
void save_demo_dialog(Game& g);
void load_demo_dialog(Game& g);

}  // namespace vex
