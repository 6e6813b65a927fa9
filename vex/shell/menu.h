// The simulation menu, mission briefings and objectives.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct MenuState {
  uint16_t skill_level = 1;  // 0 "PILOT", 1 "COMMANDER", 2 "ACE"; keeps the last choice
  uint8_t hide_mountains = 0;  // 0xFF: the view leaves the mountains out this game (F1 in the menu)
};

void run_menu(Game& g);
void apply_menu_choices(Game& g);
void check_mission_objective(Game& g);

}  // namespace vex
