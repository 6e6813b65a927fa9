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

bool shell_ok(const GameState& s) {
  const ShellState& sh = s.shell;
  const MenuState& m = s.menu;
  if (sh.menu_active > 1 || sh.crash_reason > 10 || sh.mission_complete > 1) return false;
  if (m.sim_type >= kSimTypeCount || m.sim_type_cursor >= kSimTypeCount) return false;
  if (m.skill_level > kSkillAce || m.mission_number >= kMissionCount) return false;
  for (uint8_t o : m.sim_option)
    if (!flag(o)) return false;
  return flag(m.hide_mountains) && m.on_landing_site <= 1;
}

bool glyphs_ok(const uint8_t* glyphs, int n) {
  for (int i = 0; i < n; ++i)
    if (glyphs[i] >= kGlyphCount) return false;
  return true;
}

bool score_ok(const ScoreState& sc) {
  // The name cursor is a column of the table's name cells (34..41), 0 before the first entry.
  if (sc.name_cursor != 0 && (sc.name_cursor < 34 || sc.name_cursor > 41)) return false;
  if (sc.new_row_line >= 200 - 6) return false;
  for (const AceRow& r : sc.aces.rows)
    if (!glyphs_ok(r.label, 3) || !glyphs_ok(r.name, kAceNameLength)) return false;
  return true;
}

bool machine_flags_ok(const GameState& s) {
  const DisplayState& d = s.display;
  return flag16(d.adapter_cga) && flag16(d.adapter_ega) && flag16(d.shake_active) &&
         d.shake_phase <= 3 && flag(d.effect_shown) && flag(s.timer.slow_machine) &&
         flag(s.joystick.joystick_enabled);
}

bool aircraft_ok(const GameState& s) {
  const OwnAircraft& a = s.aircraft;
  const bool nozzle = a.nozzle_angle == 0 || a.nozzle_angle == 45 || a.nozzle_angle == 90;
  return nozzle && a.bombs <= 3 && a.missiles <= 2 && a.stores_page <= 1 && a.throttle <= 248 &&
         a.fuel <= kFuelFull && s.controls.modes.bomb_mode <= 1 &&
         (s.controls.site_selector < kLandingSites || s.controls.site_selector == kNoSiteSelected);
}

// The shape codes of the world: 0 and 1 the site markers, 2 the enemy missile, 3 a fighter,
// 4 a SAM site, 5 a tank, 7 and 8 scenery, 11 spare, 12 the player's missile, 13 the
// explosion, 14 a cloud, 15 the base, 255 a terrain feature.
bool shape_known(uint16_t shape) {
  constexpr uint16_t kKnown = 0b1111'1001'1011'1111;  // bit n: shape n is known, n < 16
  return shape == 255 || (shape < 16 && (kKnown >> shape & 1));
}

bool world_ok(const GameState& s) {
  for (const WorldObject& o : s.world.objects.slot)
    if (!shape_known(o.shape)) return false;
  for (const TankGroup& t : s.world_work.tank_groups) {
    if (t.first > t.end || t.end > 12 || t.current_member >= 12) return false;
    if (t.destination >= kLandingSites) return false;
  }
  const EnemyState& e = s.enemy;
  if (e.next_tank_slot < kSlotTankFirst || e.next_tank_slot > kSlotTankFirst + 11) return false;
  const GroundFireState& f = s.ground_fire;
  return f.launch_step <= 16 && f.incoming_step <= kIncomingFrames &&
         f.damage_level <= kFatalHits && f.scenery_slot < kSceneryObjects && f.tree_kind <= 1;
}

bool cockpit_ok(const GameState& s) {
  const uint8_t shown = s.messages.shown_message;
  return shown <= kShownBlank || shown == kShownNone;
}

bool names_ok(const SlotNames& names) {
  for (const char* e : names) {
    for (int i = 0; i < kSlotNameLetters; ++i)
      if (!((e[i] >= 'A' && e[i] <= 'Z') || e[i] == ' ')) return false;
    if (std::memcmp(e + kSlotNameLetters, ".DAT", 5) != 0) return false;
  }
  return true;
}

bool saves_ok(const GameState& s) {
  const SaveState& sv = s.saves;
  const bool line = sv.chooser_line >= kFirstSlotLine && sv.chooser_line <= kLastSlotLine &&
                    (sv.chooser_line - kFirstSlotLine) % kSlotLineStep == 0;
  const bool column =
      sv.editor_column >= kFirstLetterColumn && sv.editor_column <= kLastLetterColumn;
  const DemoState& d = s.demo;
  return line && column && names_ok(sv.save_names) && names_ok(sv.demo_names) &&
         flag(d.demo_recording) && flag(d.demo_replaying) && d.demo_pos <= kDemoAreaBytes &&
         d.demo_pos % kDemoEventBytes == 0;
}

}  // namespace

bool state_in_range(const GameState& s) {
  return shell_ok(s) && score_ok(s.score) && machine_flags_ok(s) && aircraft_ok(s) && world_ok(s) &&
         cockpit_ok(s) && saves_ok(s);
}

}  // namespace vex
