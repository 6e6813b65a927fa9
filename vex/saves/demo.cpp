#include "vex/saves/demo.h"

namespace vex {

void start_recording(Game& /*g*/) {}
void start_replay(Game& /*g*/) {}
void record_step(Game& /*g*/) {}
void replay_step(Game& /*g*/) {}
void stop_recording(Game& /*g*/) {}
void stop_replay(Game& /*g*/) {}
void save_demo_dialog(Game& /*g*/) {}
void load_demo_dialog(Game& /*g*/) {}

}  // namespace vex
