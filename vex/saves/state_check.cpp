// The range checks of a loaded game: every value that picks a table entry, a text, a picture,
// a slot, a screen place or a position in the demo area.
#include <cstdint>
#include <cstring>

#include "vex/game.h"
#include "vex/render/font.h"
#include "vex/saves/game_file.h"

namespace vex {

namespace {

bool flag(uint8_t v) { return v == 0 || v == 0xFF; }
bool flag16(uint16_t v) { return v == 0 || v == 0xFFFF; }

bool glyphs_ok(const uint8_t* glyphs, int n) {
  for (int i = 0; i < n; ++i)
    if (glyphs[i] >= kGlyphCount) return false;
  return true;
}

// The shape codes of the world: 0 and 1 the site markers, 2 the enemy missile, 3 a fighter,
// 4 a SAM site, 5 a tank, 7 and 8 scenery, 11 spare, 12 the player's missile, 13 the
// explosion, 14 a cloud, 15 the base, 255 a terrain feature.
bool shape_known(uint16_t shape) {
  constexpr uint16_t kKnown = 0b1111'1001'1011'1111;  // bit n: shape n is known, n < 16
  return shape == 255 || (shape < 16 && (kKnown >> shape & 1));
}

bool names_ok(const SlotNames& names) {
  for (const char* e : names) {
    for (int i = 0; i < kSlotNameLetters; ++i)
      if (!((e[i] >= 'A' && e[i] <= 'Z') || e[i] == ' ')) return false;
    if (std::memcmp(e + kSlotNameLetters, ".DAT", 5) != 0) return false;
  }
  return true;
}

// One rule of the check: the member (or members) it covers and whether the state keeps it.
struct Rule {
  const char* member;
  bool (*holds)(const GameState&);
};

const Rule kRules[] = {
    {"shell.menu_active", [](const GameState& s) { return s.shell.menu_active <= 1; }},
    {"shell.crash_reason", [](const GameState& s) { return s.shell.crash_reason <= 10; }},
    {"shell.mission_complete", [](const GameState& s) { return s.shell.mission_complete <= 1; }},
    {"menu.sim_type",
     [](const GameState& s) {
       return s.menu.sim_type < kSimTypeCount && s.menu.sim_type_cursor < kSimTypeCount;
     }},
    {"menu.skill_level", [](const GameState& s) { return s.menu.skill_level <= kSkillAce; }},
    {"menu.mission_number",
     [](const GameState& s) { return s.menu.mission_number < kMissionCount; }},
    {"menu.sim_option",
     [](const GameState& s) {
       for (uint8_t o : s.menu.sim_option)
         if (!flag(o)) return false;
       return true;
     }},
    {"menu.hide_mountains", [](const GameState& s) { return flag(s.menu.hide_mountains); }},
    {"menu.on_landing_site", [](const GameState& s) { return s.menu.on_landing_site <= 1; }},
    // The name cursor is a column of the table's name cells (34..41), 0 before the first entry.
    {"score.name_cursor",
     [](const GameState& s) {
       const uint8_t c = s.score.name_cursor;
       return c == 0 || (c >= 34 && c <= 41);
     }},
    {"score.new_row_line", [](const GameState& s) { return s.score.new_row_line < 200 - 6; }},
    {"score.aces",
     [](const GameState& s) {
       for (const AceRow& r : s.score.aces.rows)
         if (!glyphs_ok(r.label, 3) || !glyphs_ok(r.name, kAceNameLength)) return false;
       return true;
     }},
    {"display flags",
     [](const GameState& s) {
       const DisplayState& d = s.display;
       return flag16(d.adapter_cga) && flag16(d.adapter_ega) && flag16(d.shake_active) &&
              d.shake_phase <= 3 && flag(d.effect_shown);
     }},
    {"timer.slow_machine", [](const GameState& s) { return flag(s.timer.slow_machine); }},
    {"joystick.joystick_enabled",
     [](const GameState& s) { return flag(s.joystick.joystick_enabled); }},
    {"aircraft.nozzle_angle",
     [](const GameState& s) {
       const auto n = s.aircraft.nozzle_angle;
       return n == 0 || n == 45 || n == 90;
     }},
    {"aircraft stores",
     [](const GameState& s) {
       const OwnAircraft& a = s.aircraft;
       return a.bombs <= 3 && a.missiles <= 2 && a.stores_page <= 1;
     }},
    {"aircraft.throttle", [](const GameState& s) { return s.aircraft.throttle <= 248; }},
    {"aircraft.fuel", [](const GameState& s) { return s.aircraft.fuel <= kFuelFull; }},
    {"controls.modes.bomb_mode",
     [](const GameState& s) { return s.controls.modes.bomb_mode <= 1; }},
    // A site key sets 0..3; the weapons step adds 10 once it has acted on it; 10 is none.
    {"controls.site_selector",
     [](const GameState& s) {
       const uint8_t k = s.controls.site_selector;
       return k < kLandingSites || (k >= kNoSiteSelected && k < kNoSiteSelected + kLandingSites);
     }},
    {"world.objects shapes",
     [](const GameState& s) {
       for (const WorldObject& o : s.world.objects.slot)
         if (!shape_known(o.shape)) return false;
       return true;
     }},
    {"world_work.tank_groups",
     [](const GameState& s) {
       for (const TankGroup& t : s.world_work.tank_groups) {
         if (t.first > t.end || t.end > 12 || t.current_member >= 12) return false;
         if (t.destination >= kLandingSites) return false;
       }
       return true;
     }},
    {"enemy.next_tank_slot",
     [](const GameState& s) {
       const auto n = s.enemy.next_tank_slot;
       return n >= kSlotTankFirst && n <= kSlotTankFirst + 11;
     }},
    {"ground_fire.launch_step", [](const GameState& s) { return s.ground_fire.launch_step <= 16; }},
    {"ground_fire.incoming_step",
     [](const GameState& s) { return s.ground_fire.incoming_step <= kIncomingFrames; }},
    {"ground_fire.damage_level",
     [](const GameState& s) { return s.ground_fire.damage_level <= kFatalHits; }},
    {"ground_fire.scenery_slot",
     [](const GameState& s) { return s.ground_fire.scenery_slot < kSceneryObjects; }},
    {"ground_fire.tree_kind", [](const GameState& s) { return s.ground_fire.tree_kind <= 1; }},
    {"messages.shown_message",
     [](const GameState& s) {
       const uint8_t shown = s.messages.shown_message;
       return shown <= kShownBlank || shown == kShownNone;
     }},
    {"saves.chooser_line",
     [](const GameState& s) {
       const auto line = s.saves.chooser_line;
       return line >= kFirstSlotLine && line <= kLastSlotLine &&
              (line - kFirstSlotLine) % kSlotLineStep == 0;
     }},
    {"saves.editor_column",
     [](const GameState& s) {
       const auto c = s.saves.editor_column;
       return c >= kFirstLetterColumn && c <= kLastLetterColumn;
     }},
    {"saves.save_names", [](const GameState& s) { return names_ok(s.saves.save_names); }},
    {"saves.demo_names", [](const GameState& s) { return names_ok(s.saves.demo_names); }},
    {"demo flags",
     [](const GameState& s) { return flag(s.demo.demo_recording) && flag(s.demo.demo_replaying); }},
    {"demo.demo_pos",
     [](const GameState& s) {
       return s.demo.demo_pos <= kDemoAreaBytes && s.demo.demo_pos % kDemoEventBytes == 0;
     }},
};

}  // namespace

const char* state_range_fault(const GameState& s) {
  for (const Rule& r : kRules)
    if (!r.holds(s)) return r.member;
  return nullptr;
}

bool state_in_range(const GameState& s) { return state_range_fault(s) == nullptr; }

}  // namespace vex
