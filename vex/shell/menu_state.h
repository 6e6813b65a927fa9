// State of the simulation menu: the choices kept from one game to the next.
#pragma once

#include <cstdint>

namespace vex {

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

// Skill levels (skill_level).
constexpr uint16_t kSkillPilot = 0;
constexpr uint16_t kSkillCommander = 1;
constexpr uint16_t kSkillAce = 2;

}  // namespace vex
