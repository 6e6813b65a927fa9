// Demo recording and replay of key changes.
#pragma once

#include <cstdint>

#include "vex/saves/demo_state.h"

namespace vex {

struct Game;

void start_recording(Game& g);
void start_replay(Game& g);
void record_step(Game& g);
void replay_step(Game& g);
void stop_recording(Game& g);
void stop_replay(Game& g);
void save_demo_dialog(Game& g);
void load_demo_dialog(Game& g);

}  // namespace vex
