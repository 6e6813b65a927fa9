// Start-up, the game cycle, the per-frame main loop and the end of the program.
#pragma once

namespace vex {

struct Game;

// The program: start_up, then the game cycle (the menu, new_game_setup, run_frames) for ever.
[[noreturn]] void game_main(Game& g);
// The one-time start-up: the keyboard handler, the speed calibration, the display.
void start_up(Game& g);
void new_game_setup(Game& g);
// Runs frames until the mission ends (returns) or the program quits.
void run_frames(Game& g);
// One frame: steps 1..19 of the main loop. Returns false when the mission-complete sequence
// ran (the rest of the frame is skipped).
bool run_frame_steps(Game& g);
[[noreturn]] void quit_program(Game& g);

// Waits until Enter is down; Ctrl+Q quits meanwhile.
void wait_for_enter(Game& g);
// True while both Ctrl and Q are down.
bool ctrl_q_down(const Game& g);

}  // namespace vex
