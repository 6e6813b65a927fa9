// The demo-save dialog (when a recording stops) and the demo-load dialog ("SHOW DEMO").
#pragma once

namespace vex {

struct Game;

void save_demo_dialog(Game& g);
void load_demo_dialog(Game& g);

}  // namespace vex
