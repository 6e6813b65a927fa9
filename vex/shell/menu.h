// The simulation menu, mission briefings and objectives.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

// The simulation types, by their box on the menu picture.
enum SimType : uint8_t {
  kSimMission = 0,
  kSimShowDemo = 1,
  kSimProduceDemo = 2,
  kSimCombat = 3,
  kSimCombatPractice = 4,
  kSimPractice = 5,
};
constexpr int kSimTypeCount = 6;
constexpr int kMissionCount = 7;

struct MenuState {
  // The last choices, kept from one game to the next; the values hold at program load.
  uint16_t sim_type = kSimCombat;
  uint16_t sim_type_cursor = kSimCombat;   // box highlighted when the menu opens
  uint16_t skill_level = 1;                // 0 "PILOT", 1 "COMMANDER", 2 "ACE"
  uint8_t mission_number = 6;              // 0..6; 6 unless chosen from the mission list
  uint8_t sim_option[kSimTypeCount] = {};  // 0 or 0xFF, exactly one set
  uint8_t hide_mountains = 0;              // 0xFF: F1 was held while the type was chosen
  uint8_t on_landing_site = 0;             // 1 while serviced on a landing site
};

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
