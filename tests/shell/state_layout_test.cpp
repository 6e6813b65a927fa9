// The saved-game layout: a saved game is the raw bytes of GameState, so the offset and size of
// every member, down to the fields of each record, is held here against a fixture. A reordered
// or resized member fails the test, and so does a new member left out of the list (the listed
// members of each record must tile it, leaving only alignment padding).
//
// After a deliberate change of the state, rewrite the list below from the compiler's view of the
// state, then the fixture:
//   tools/list-state-members.py --write
//   VEX_UPDATE_GOLDEN=1 build/tests/vex_tests --gtest_filter='StateLayout*'
// A change that keeps the size of the state must also raise kStateLayoutVersion, so that a file
// saved with the old layout is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/fixture.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

// One line of the layout list: where a member of GameState lies and what the tiling check needs to
// know about its type. VEX_MEMBER builds each entry at the place of its use, so the numbers come
// from the compiler and not from the list's author.
struct Member {
  std::string path;
  // The offset counts from the start of GameState, also for a field of a nested record. For an
  // array, the size is that of the whole array, while the alignment is that of one element.
  size_t offset, size, align;
  // True also for an array of records, whose fields are then listed once, through element [0].
  bool record;          // a struct (or an array of them) whose fields are listed after it
  bool empty;           // a record without fields yet
  // Dividing size by this gives the number of elements: a uint16_t[4] has size 8 and element 2, so
  // it counts as 4 values, and a plain member counts as 1.
  size_t element;       // the size of one element of an array, else the size
  size_t initialisers;  // for a record, how many values brace-initialise it (see below)
};

// How many values a record takes in a brace initialiser: one for each member, or one for each
// element of an array member. This counts members the offsets cannot show, such as a new one
// slipped into padding.
struct AnyValue {
  // Converts to whatever type a member asks for, so one AnyValue can fill a number or a whole
  // nested record. It cannot become an array, so an array member takes its values element by
  // element instead.
  template <class T>
  operator T() const;  // only named in unevaluated checks
};
// Counts by trial: starting from no values, it adds one AnyValue at a time for as long as the
// brace initialiser still compiles. A record with the three record members forward, lateral and
// vertical accepts one, two and three values and refuses a fourth, so the count is 3.
template <class T, class... Values>
constexpr size_t initialiser_count() {
  // Asks whether T takes one value more than the pack already holds. The expression is checked but
  // not evaluated, which is why AnyValue's conversion needs no body.
  if constexpr (requires { T{Values{}..., AnyValue{}}; }) {
    return initialiser_count<T, Values..., AnyValue>();
  } else {
    // The value after these was refused, so the pack holds as many as the record takes. A record
    // without fields refuses the first one and gives 0.
    return sizeof...(Values);
  }
}

// Builds the entry for a member of declared type T. The path and offset are passed in because the
// type alone cannot tell them.
template <class T>
Member member(const char* path, size_t offset) {
  using E = std::remove_all_extents_t<T>;
  // Stays 0 for numbers and arrays of numbers; expect_tiled reads the count just for records.
  size_t n = 0;
  // Must be `if constexpr`: the brace count makes sense for a class, and for other types the call
  // is not instantiated at all. E has the array extents removed, so an array of records gives the
  // count of one record.
  if constexpr (std::is_class_v<E>) n = initialiser_count<E>();
  return {path,      offset, sizeof(T), alignof(T), std::is_class_v<E>, std::is_empty_v<E>,
          sizeof(E), n};
}

// Uses one spelling of the path three times: for the type, for the text and for the offset, so the
// three cannot disagree. decltype of a plain member access gives the declared type, so an array
// keeps its extent and sizeof covers all of it. The text form matters too, because directly_inside
// finds a member's parent by reading the dots and the [0] in it.
#define VEX_MEMBER(path)                                                      \
  member<std::remove_reference_t<decltype(std::declval<GameState&>().path)>>( \
      #path, offsetof(GameState, path))

// The list both tests work from. A record is followed by its fields, and the fields of an array of
// records are written through [0]. The order here is also the order of lines in the fixture, so
// moving an entry changes the fixture text even when the layout stays the same.
std::vector<Member> members() {
  return {
      VEX_MEMBER(shell),
      VEX_MEMBER(shell.layout_id),
      VEX_MEMBER(shell.menu_active),
      VEX_MEMBER(shell.crash_reason),
      VEX_MEMBER(shell.mission_complete),
      VEX_MEMBER(menu),
      VEX_MEMBER(menu.sim_type),
      VEX_MEMBER(menu.sim_type_cursor),
      VEX_MEMBER(menu.skill_level),
      VEX_MEMBER(menu.mission_number),
      VEX_MEMBER(menu.sim_option),
      VEX_MEMBER(menu.hide_mountains),
      VEX_MEMBER(menu.on_landing_site),
      VEX_MEMBER(mission_end),
      VEX_MEMBER(mission_end.buffet),
      VEX_MEMBER(mission_end.too_fast),
      VEX_MEMBER(mission_end.refuelling),
      VEX_MEMBER(mission_end.kills_aircraft),
      VEX_MEMBER(mission_end.kills_sam_sites),
      VEX_MEMBER(mission_end.kills_tanks),
      VEX_MEMBER(score),
      VEX_MEMBER(score.score),
      VEX_MEMBER(score.score_timer),
      VEX_MEMBER(score.new_row_line),
      VEX_MEMBER(score.name_cursor),
      VEX_MEMBER(score.aces),
      VEX_MEMBER(score.aces.rows),
      VEX_MEMBER(score.aces.rows[0].label),
      VEX_MEMBER(score.aces.rows[0].name),
      VEX_MEMBER(score.aces.rows[0].points),
      VEX_MEMBER(timer),
      VEX_MEMBER(timer.elapsed_s),
      VEX_MEMBER(timer.elapsed_ms),
      VEX_MEMBER(timer.elapsed_us),
      VEX_MEMBER(timer.tick_start),
      VEX_MEMBER(timer.frame_count),
      VEX_MEMBER(timer.slow_machine),
      VEX_MEMBER(timer.start_us),
      VEX_MEMBER(display),
      VEX_MEMBER(display.adapter_cga),
      VEX_MEMBER(display.adapter_ega),
      VEX_MEMBER(display.shake_active),
      VEX_MEMBER(display.shake_phase),
      VEX_MEMBER(display.effect_shown),
      VEX_MEMBER(keyboard),
      VEX_MEMBER(keyboard.key_state),
      VEX_MEMBER(controls),
      VEX_MEMBER(controls.elevator_up_rate),
      VEX_MEMBER(controls.elevator_down_rate),
      VEX_MEMBER(controls.elevator_keys),
      VEX_MEMBER(controls.elevator_keys_prev),
      VEX_MEMBER(controls.site_selector),
      VEX_MEMBER(controls.latches),
      VEX_MEMBER(controls.latches.edge_left),
      VEX_MEMBER(controls.latches.edge_right),
      VEX_MEMBER(controls.latches.edge_up),
      VEX_MEMBER(controls.latches.edge_down),
      VEX_MEMBER(controls.latches.edge_left_latch),
      VEX_MEMBER(controls.latches.edge_right_latch),
      VEX_MEMBER(controls.latches.edge_up_latch),
      VEX_MEMBER(controls.latches.edge_down_latch),
      VEX_MEMBER(controls.latches.chaff_request),
      VEX_MEMBER(controls.latches.flare_request),
      VEX_MEMBER(controls.latches.missile_armed),
      VEX_MEMBER(controls.latches.stores_changed),
      VEX_MEMBER(controls.latches.bomb_timer),
      VEX_MEMBER(controls.latches.gear_latch),
      VEX_MEMBER(controls.latches.flaps_latch),
      VEX_MEMBER(controls.latches.brakes_latch),
      VEX_MEMBER(controls.latches.page_latch),
      VEX_MEMBER(controls.latches.chaff_latch),
      VEX_MEMBER(controls.latches.flare_latch),
      VEX_MEMBER(controls.latches.map_latch),
      VEX_MEMBER(controls.latches.site_latch),
      VEX_MEMBER(controls.latches.sound_latch),
      VEX_MEMBER(controls.modes),
      VEX_MEMBER(controls.modes.bomb_mode),
      VEX_MEMBER(controls.modes.site_steering),
      VEX_MEMBER(controls.modes.bomb_aim_shown),
      VEX_MEMBER(aircraft),
      VEX_MEMBER(aircraft.throttle),
      VEX_MEMBER(aircraft.elevator),
      VEX_MEMBER(aircraft.aileron),
      VEX_MEMBER(aircraft.nozzle_angle),
      VEX_MEMBER(aircraft.panel_dirty),
      VEX_MEMBER(aircraft.bombs),
      VEX_MEMBER(aircraft.missiles),
      VEX_MEMBER(aircraft.cannon_request),
      VEX_MEMBER(aircraft.fire_latch),
      VEX_MEMBER(aircraft.brakes),
      VEX_MEMBER(aircraft.stores_page),
      VEX_MEMBER(aircraft.flaps),
      VEX_MEMBER(aircraft.gear_up),
      VEX_MEMBER(aircraft.cannon_rounds),
      VEX_MEMBER(aircraft.pitch),
      VEX_MEMBER(aircraft.speed),
      VEX_MEMBER(aircraft.altitude),
      VEX_MEMBER(aircraft.altitude_frac),
      VEX_MEMBER(aircraft.pos_x),
      VEX_MEMBER(aircraft.pos_z),
      VEX_MEMBER(aircraft.speed_x),
      VEX_MEMBER(aircraft.speed_z),
      VEX_MEMBER(aircraft.speed_x_negative),
      VEX_MEMBER(aircraft.speed_z_negative),
      VEX_MEMBER(aircraft.roll),
      VEX_MEMBER(aircraft.rudder),
      VEX_MEMBER(aircraft.heading),
      VEX_MEMBER(aircraft.pitch_coarse),
      VEX_MEMBER(aircraft.vsi),
      VEX_MEMBER(aircraft.bank_slide),
      VEX_MEMBER(aircraft.speed_band),
      VEX_MEMBER(aircraft.fuel),
      VEX_MEMBER(aircraft.fuel_fraction),
      VEX_MEMBER(flight),
      VEX_MEMBER(flight.on_ground),
      VEX_MEMBER(flight.hover_reverse),
      VEX_MEMBER(flight.inverted),
      VEX_MEMBER(flight.g_effect),
      VEX_MEMBER(flight.g_blackout),
      VEX_MEMBER(flight.stalled),
      VEX_MEMBER(joystick),
      VEX_MEMBER(joystick.joystick_enabled),
      VEX_MEMBER(joystick.stick_count),
      VEX_MEMBER(joystick.stick_buttons),
      VEX_MEMBER(joystick.stick_low),
      VEX_MEMBER(joystick.stick_high),
      VEX_MEMBER(joystick.x_axis_state),
      VEX_MEMBER(joystick.y_axis_state),
      VEX_MEMBER(joystick.fire_button_state),
      VEX_MEMBER(fighters),
      VEX_MEMBER(fighters.fighter_missiles),
      VEX_MEMBER(fighters.stalking),
      VEX_MEMBER(fighters.on_station),
      VEX_MEMBER(fighters.manoeuvre_clock),
      VEX_MEMBER(fighters.fighter_speed_cap),
      VEX_MEMBER(fighters.fighter_launch_timer),
      VEX_MEMBER(fighters.world_seed),
      VEX_MEMBER(ground_fire),
      VEX_MEMBER(ground_fire.launch_step),
      VEX_MEMBER(ground_fire.damage_level),
      VEX_MEMBER(ground_fire.fire_interval),
      VEX_MEMBER(ground_fire.shots_to_hit),
      VEX_MEMBER(ground_fire.scenery_clock),
      VEX_MEMBER(ground_fire.scenery_slot),
      VEX_MEMBER(ground_fire.tree_kind),
      VEX_MEMBER(ground_fire.incoming_step),
      VEX_MEMBER(ground_fire.incoming_timer),
      VEX_MEMBER(ground_fire.incoming_x),
      VEX_MEMBER(view_matrix),
      VEX_MEMBER(view_matrix.m),
      VEX_MEMBER(terrain),
      VEX_MEMBER(terrain.vertices),
      VEX_MEMBER(terrain.vertices[0].x),
      VEX_MEMBER(terrain.vertices[0].z),
      VEX_MEMBER(terrain.vertices[0].y),
      VEX_MEMBER(terrain.vertices[0].spare),
      VEX_MEMBER(terrain.view_points),
      VEX_MEMBER(terrain.view_points[0].forward),
      VEX_MEMBER(terrain.view_points[0].forward.mag),
      VEX_MEMBER(terrain.view_points[0].forward.sign),
      VEX_MEMBER(terrain.view_points[0].lateral),
      VEX_MEMBER(terrain.view_points[0].lateral.mag),
      VEX_MEMBER(terrain.view_points[0].lateral.sign),
      VEX_MEMBER(terrain.view_points[0].vertical),
      VEX_MEMBER(terrain.view_points[0].vertical.mag),
      VEX_MEMBER(terrain.view_points[0].vertical.sign),
      VEX_MEMBER(terrain.sx),
      VEX_MEMBER(terrain.sy),
      VEX_MEMBER(terrain.skipped),
      VEX_MEMBER(terrain.behind_count),
      VEX_MEMBER(terrain.face_keys),
      VEX_MEMBER(world),
      VEX_MEMBER(world.objects),
      VEX_MEMBER(world.objects.slot),
      VEX_MEMBER(world.objects.slot[0].x),
      VEX_MEMBER(world.objects.slot[0].z),
      VEX_MEMBER(world.objects.slot[0].obj_altitude),
      VEX_MEMBER(world.objects.slot[0].aux),
      VEX_MEMBER(world.objects.slot[0].shape),
      VEX_MEMBER(world.objects.slot[0].state),
      VEX_MEMBER(world.landing_sites),
      VEX_MEMBER(world.landing_sites[0].x),
      VEX_MEMBER(world.landing_sites[0].z),
      VEX_MEMBER(world.tank_drawn),
      VEX_MEMBER(world.tank_drawn[0].last_drawn_x),
      VEX_MEMBER(world.tank_drawn[0].last_drawn_z),
      VEX_MEMBER(world.trail),
      VEX_MEMBER(world.trail[0].x2),
      VEX_MEMBER(world.trail[0].y),
      VEX_MEMBER(world.fighter_records),
      VEX_MEMBER(world.fighter_records[0].mode),
      VEX_MEMBER(world.fighter_records[0].speed),
      VEX_MEMBER(world.fighter_records[0].heading),
      VEX_MEMBER(world.fighter_records[0].climb),
      VEX_MEMBER(world.fighter_records[0].accel),
      VEX_MEMBER(world.fighter_records[0].turn),
      VEX_MEMBER(world.spare),
      VEX_MEMBER(world_work),
      VEX_MEMBER(world_work.current_block_col),
      VEX_MEMBER(world_work.current_block_row),
      VEX_MEMBER(world_work.block_map),
      VEX_MEMBER(world_work.block_surveyed),
      VEX_MEMBER(world_work.tank_groups),
      VEX_MEMBER(world_work.tank_groups[0].current_member),
      VEX_MEMBER(world_work.tank_groups[0].first),
      VEX_MEMBER(world_work.tank_groups[0].end),
      VEX_MEMBER(world_work.tank_groups[0].destination),
      VEX_MEMBER(world_work.tank_groups[0].marker_facing),
      VEX_MEMBER(world_work.screen),
      VEX_MEMBER(world_work.screen[0].sy),
      VEX_MEMBER(world_work.screen[0].sx),
      VEX_MEMBER(world_work.camera),
      VEX_MEMBER(world_work.camera[0].forward),
      VEX_MEMBER(world_work.camera[0].forward.mag),
      VEX_MEMBER(world_work.camera[0].forward.sign),
      VEX_MEMBER(world_work.camera[0].lateral),
      VEX_MEMBER(world_work.camera[0].lateral.mag),
      VEX_MEMBER(world_work.camera[0].lateral.sign),
      VEX_MEMBER(world_work.camera[0].vertical),
      VEX_MEMBER(world_work.camera[0].vertical.mag),
      VEX_MEMBER(world_work.camera[0].vertical.sign),
      VEX_MEMBER(enemy),
      VEX_MEMBER(enemy.next_tank_slot),
      VEX_MEMBER(enemy.sam_lock_delay),
      VEX_MEMBER(enemy.sam_launch_delay),
      VEX_MEMBER(weapons),
      VEX_MEMBER(weapons.missile_flight),
      VEX_MEMBER(weapons.chaff_count),
      VEX_MEMBER(weapons.flare_count),
      VEX_MEMBER(weapons.impact_delay),
      VEX_MEMBER(weapons.resupply_countdown),
      VEX_MEMBER(weapons.enemy_missile_life),
      VEX_MEMBER(weapons.enemy_guidance),
      VEX_MEMBER(weapons.track_lost),
      VEX_MEMBER(weapons.jink_count),
      VEX_MEMBER(weapons.chaff_out),
      VEX_MEMBER(weapons.flares_out),
      VEX_MEMBER(weapons.aim_altitude),
      VEX_MEMBER(weapons.aim_x),
      VEX_MEMBER(weapons.aim_z),
      VEX_MEMBER(weapons.missile_target),
      VEX_MEMBER(weapons.tracer_x0),
      VEX_MEMBER(weapons.tracer_y0),
      VEX_MEMBER(weapons.tracer_x1),
      VEX_MEMBER(weapons.tracer_y1),
      VEX_MEMBER(weapons.tracer_size),
      VEX_MEMBER(weapons.impact_x),
      VEX_MEMBER(weapons.impact_z),
      VEX_MEMBER(radar_map),
      VEX_MEMBER(radar_map.lock_countdown),
      VEX_MEMBER(radar_map.blink_phase),
      VEX_MEMBER(radar_map.map_just_cleared),
      VEX_MEMBER(radar_map.map_parity),
      VEX_MEMBER(radar_map.player_mx),
      VEX_MEMBER(radar_map.player_my),
      VEX_MEMBER(radar_map.displayed_site),
      VEX_MEMBER(radar_map.lock_target),
      VEX_MEMBER(radar_map.fighter_blip),
      VEX_MEMBER(radar_map.fighter_blip.x),
      VEX_MEMBER(radar_map.fighter_blip.y),
      VEX_MEMBER(radar_map.missile_blip),
      VEX_MEMBER(radar_map.missile_blip.x),
      VEX_MEMBER(radar_map.missile_blip.y),
      VEX_MEMBER(radar_map.fighter_bar_mark),
      VEX_MEMBER(radar_map.fighter_bar_mark.x),
      VEX_MEMBER(radar_map.fighter_bar_mark.y),
      VEX_MEMBER(radar_map.missile_bar_mark),
      VEX_MEMBER(radar_map.missile_bar_mark.x),
      VEX_MEMBER(radar_map.missile_bar_mark.y),
      VEX_MEMBER(panel),
      VEX_MEMBER(panel.left_display_save),
      VEX_MEMBER(messages),
      VEX_MEMBER(messages.timer),
      VEX_MEMBER(messages.shown_message),
      VEX_MEMBER(hud),
      VEX_MEMBER(sound),
      VEX_MEMBER(sound.sound_muted),
      VEX_MEMBER(sound.sound_request),
      VEX_MEMBER(sound.siren_frequency),
      VEX_MEMBER(sound.whistle_frequency),
      VEX_MEMBER(sound.lock_beeps),
      VEX_MEMBER(sound.lock_beep_phase),
      VEX_MEMBER(sound.slow_warble_phase),
      VEX_MEMBER(sound.noise_seed),
      VEX_MEMBER(saves),
      VEX_MEMBER(saves.save_names),
      VEX_MEMBER(saves.demo_names),
      VEX_MEMBER(saves.chooser_line),
      VEX_MEMBER(saves.editor_column),
      VEX_MEMBER(demo),
      VEX_MEMBER(demo.demo_recording),
      VEX_MEMBER(demo.demo_replaying),
      VEX_MEMBER(demo.demo_pos),
  };
}

// Members declared with a stricter alignment than their type's.
size_t declared_align(const Member& m) {
  // An alignment given on the member's declaration does not show in alignof of its type, so the
  // one member that has it is named here. Without this, the padding in front of `world` could be
  // taken for an unlisted member.
  return m.path == "world" ? static_cast<size_t>(kWorldAlign) : m.align;
}

// The next multiple of `a` at or after `v`: 13 with alignment 4 gives 16 / 4 * 4 = 16, and 12
// stays 12 because 15 / 4 rounds down to 3. `a` must not be zero.
size_t round_up(size_t v, size_t a) { return (v + a - 1) / a * a; }

// The members directly inside `parent` ("" for the state itself): the path goes on with one
// more name after the parent's, past any [0] of an array.
bool directly_inside(const std::string& parent, const std::string& path) {
  // What is left of the path once the parent is taken off. For parent "score.aces.rows" and path
  // "score.aces.rows[0].label" it goes from "[0].label" to ".label" to "label", which has no
  // further dot, so the answer is yes.
  std::string rest;
  if (parent.empty()) {
    rest = path;
  } else {
    // The parent must be a prefix of the path, but that alone is not enough: "world" is also a
    // prefix of "world_work".
    if (path.compare(0, parent.size(), parent) != 0) return false;
    rest = path.substr(parent.size());
    while (rest.compare(0, 3, "[0]") == 0) rest.erase(0, 3);
    // Turns away the parent itself, which leaves nothing, and names that merely begin alike:
    // "world_work" leaves "_work", which has no dot in front.
    if (rest.empty() || rest[0] != '.') return false;
    rest.erase(0, 1);
  }
  // A dot still in the rest means a deeper level: "aces.rows" under "score" belongs to
  // "score.aces" and is checked when that record has its turn.
  return !rest.empty() && rest.find('.') == std::string::npos;
}

// Checks that the listed members of a record tile it: each at the next offset its alignment
// allows, and the record ending at the aligned end of the last one.
void expect_tiled(const std::vector<Member>& all, const std::string& parent, size_t base,
                  size_t size, size_t align) {
  // Copies of the direct members. Deeper fields are left out, since their bytes already count as
  // part of the member that holds them.
  std::vector<Member> inside;
  for (const Member& m : all)
    if (directly_inside(parent, m.path)) inside.push_back(m);
  const std::string name = parent.empty() ? "GameState" : parent;
  // Fatal, because inside.back() further down needs at least one member. It leaves just this
  // function, so the caller goes on to the remaining records.
  ASSERT_FALSE(inside.empty()) << name << " has fields: list them";
  // The walk below needs ascending offsets, so the check does not depend on the order of the list.
  std::sort(inside.begin(), inside.end(),
            [](const Member& a, const Member& b) { return a.offset < b.offset; });
  size_t values = 0;  // one per member, or per element of an array member
  // An array of records adds one per element, matching the way initialiser_count fills each
  // element with a single AnyValue.
  for (const Member& m : inside) values += m.size / m.element;
  // The state itself has no entry in the list, so its count is worked out here. For any other
  // parent the loop below finds the stored one.
  size_t takes = parent.empty() ? initialiser_count<GameState>() : 0;
  for (const Member& m : all) {
    if (m.path == parent) takes = m.initialisers;
  }
  // Catches what the offsets miss. With a byte at 0 and a four-byte number at 4, a new byte at 1
  // moves nothing, and round_up(1, 4) is still 4, but the record now takes three values against
  // two listed. Not fatal, so the offset checks can still show where a member is missing.
  EXPECT_EQ(values, takes) << name << " has members that are not listed";
  // The end of the bytes accounted for so far, counted from the start of GameState like the
  // offsets. For a nested record it therefore starts at that record's own offset.
  size_t at = base;
  for (const Member& m : inside) {
    // A gap is accepted when alignment explains it: after an end at 5, a member of alignment 4
    // must lie at 8. If it lies at 12, something unlisted sits between them.
    EXPECT_EQ(m.offset, round_up(at, declared_align(m)))
        << name << ": a member that is not listed lies before " << m.path;
    // Moves on from the member's real offset, so one mismatch is reported once and does not carry
    // over to the members after it.
    at = std::max(at, m.offset + m.size);
  }
  // A record's size is a multiple of its alignment, so padding after the last member is allowed up
  // to that multiple: an end at 13 with alignment 4 must give a size of 16.
  EXPECT_EQ(round_up(at, align), base + size)
      << name << ": a member that is not listed lies after " << inside.back().path;
}

// The fixture's text, made from the compiler's present view of the state. MatchesTheFixture
// compares it whole, so a change to the wording or spacing here needs a rewritten fixture as well.
std::string layout_text(const std::vector<Member>& all) {
  std::ostringstream out;
  out << "# The saved-game layout: member, offset, size. Rewritten by VEX_UPDATE_GOLDEN=1.\n";
  // Must stay the second line: MatchesTheFixture compares the identities by looking at index 1 of
  // both texts.
  out << "layout_id " << kStateLayoutId << "\n";
  out << "GameState 0 " << sizeof(GameState) << "\n";
  for (const Member& m : all) out << m.path << ' ' << m.offset << ' ' << m.size << '\n';
  return out.str();
}

// Splits without the newlines; a final newline adds no empty line, and an empty text gives an
// empty list.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Checks the state at the top level and then each listed record on its own, so together the calls
// cover every level that the list reaches.
TEST(StateLayout, EveryListedRecordIsCoveredByItsMembers) {
  const std::vector<Member> all = members();
  expect_tiled(all, "", 0, sizeof(GameState), alignof(GameState));
  for (const Member& m : all) {
    if (!m.record) continue;
    // A record without fields has nothing to tile, and expect_tiled would fail on it. Once it
    // gains a field, `empty` turns false and the check below asks for that field to be listed.
    if (m.empty) {
      EXPECT_EQ(m.element, 1u) << m.path;
      continue;
    }
    // Passes the size of one element, not of the whole array, because the listed fields are those
    // of element [0]. The alignment is the type's own: a stricter one on the declaration affects
    // where the record starts, not its fields.
    expect_tiled(all, m.path, m.offset, m.element, m.align);
  }
}

// Compares the present layout with the stored one. With VEX_UPDATE_GOLDEN set it rewrites the
// fixture instead, unless the layout changed while the identity stayed the same.
TEST(StateLayout, MatchesTheFixture) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(VEX_SOURCE_DIR) / "tests" / "shell" / "game_state_layout.txt";
  const std::string want = layout_text(members());
  // Stays empty if the fixture cannot be opened. An ordinary run then fails with every line shown
  // as new, and an update run may create the file.
  std::string have;
  if (std::ifstream in(path); in) {
    std::ostringstream s;
    s << in.rdbuf();
    have = s.str();
  }
  const std::vector<std::string> a = lines_of(have), b = lines_of(want);
  // A layout that changed under the same identity would let an old file load.
  const bool same_id = !a.empty() && a.size() > 1 && !b.empty() && a[1] == b[1];
  // Looks at whether the variable exists, not at its value, so setting it to 0 also rewrites the
  // fixture.
  if (std::getenv("VEX_UPDATE_GOLDEN")) {
    // Fatal, so the test ends before the write and the old fixture survives. A change of size
    // passes, because the size is part of the identity; swapping two members of equal size keeps
    // the identity and is stopped here until the version is raised.
    ASSERT_FALSE(have != want && same_id && !have.empty())
        << "the layout changed but kStateLayoutId did not: raise kStateLayoutVersion";
    // The temporary stream is closed at the end of this statement, so the file is written before
    // the test reports it.
    std::ofstream(path) << want;
    // Ends the test as skipped, so an update run is not counted as a comparison that passed.
    GTEST_SKIP() << "rewrote " << path;
  }
  if (have == want) return;
  std::ostringstream diff;
  // Compares line by line at the same position, up to the longer text, with a missing line read as
  // empty. One inserted member shifts the lines after it, so they can be reported too; the first
  // difference is the one to look at.
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
    if (x != y) diff << "  fixture: " << x << "\n  now:     " << y << "\n";
  }
  ADD_FAILURE() << "the layout of GameState differs from " << path << ":\n"
                << diff.str()
                << "A saved game of the old layout would load wrongly. If the change is meant, "
                   "list any new member in "
                << __FILE__ << " and run VEX_UPDATE_GOLDEN=1 build/tests/vex_tests "
                << "--gtest_filter='StateLayout*'"
                << (same_id ? " after raising kStateLayoutVersion" : "") << ".";
}

// Ties the identity to the layout: its low 16 bits are the size of the state and the bits above
// them the version. Version 2 with a size of 0x1234 would give 0x21234.
TEST(StateLayout, TheIdentityHoldsTheSizeAndIsSetForANewGame) {
  // Also sets a limit: a state of 65,536 bytes or more cannot match a 16-bit value, so this would
  // fail.
  EXPECT_EQ(kStateLayoutId & 0xFFFF, sizeof(GameState));
  EXPECT_EQ(kStateLayoutId >> 16, kStateLayoutVersion);
  test::TestGame t;
  new_game_setup(t.g());
  // The identity has to be in the state itself, since the state's raw bytes are what a saved game
  // holds.
  EXPECT_EQ(t.s().shell.layout_id, kStateLayoutId);
}

}  // namespace
}  // namespace vex
