// The simulation menu, mission briefings and objectives.
#pragma once

#include <cstdint>

#include "vex/shell/menu_state.h"

namespace vex {

struct Game;

// A box of the menu or mission picture: top line, first byte column, width in bytes, height.
struct MenuBox {
  uint8_t top, col, width, height;
};
extern const MenuBox kSimTypeBoxes[kSimTypeCount];
extern const MenuBox kSkillBoxes[3];
MenuBox mission_box(int mission);
// Highlights a box, or removes the highlight (the same operation).
void toggle_highlight(Game& g, const MenuBox& b);

void run_menu(Game& g);
void apply_menu_choices(Game& g);
// The mission picture and list with the briefings; leaves mission_number on the choice.
void run_mission_list(Game& g);
// Writes the briefing of a mission into the title box.
void show_briefing(Game& g, int mission);
// Sets mission_complete to 1 when the objective of mission_number is met, else to 0.
void check_mission_objective(Game& g);

}  // namespace vex
