// The game: one state block that holds every variable of the game (saved whole as a saved
// game), the work areas beside it, and the machine it runs on.
//
// Every operation takes the game explicitly, so a test can build a fresh game of its own. This
// header holds the records only: a source file includes the operations it calls by name.
#pragma once

#include <type_traits>

#include "vex/cockpit/hud_state.h"
#include "vex/cockpit/messages_state.h"
#include "vex/cockpit/panel_state.h"
#include "vex/flight/aircraft_state.h"
#include "vex/flight/controls_state.h"
#include "vex/flight/fighters_state.h"
#include "vex/flight/ground_fire_state.h"
#include "vex/flight/joystick_state.h"
#include "vex/platform/display_state.h"
#include "vex/platform/keyboard_state.h"
#include "vex/platform/timer_state.h"
#include "vex/render/fixmath_state.h"
#include "vex/render/render_work.h"
#include "vex/render/sprites_state.h"
#include "vex/render/terrain_state.h"
#include "vex/render/view_buffer.h"
#include "vex/saves/demo_state.h"
#include "vex/saves/files_state.h"
#include "vex/shell/ground_checks_state.h"
#include "vex/shell/menu_state.h"
#include "vex/shell/score_state.h"
#include "vex/shell/shell_state.h"
#include "vex/sound/sound_state.h"
#include "vex/world/enemy_state.h"
#include "vex/world/objects_state.h"
#include "vex/world/radar_map_state.h"
#include "vex/world/weapons_state.h"

namespace vex {

class Machine;
struct TraceSink;

// Every variable of the game, grouped by owner. Plain data only: no pointers, no growing
// containers. A saved game is these bytes padded with zeros to 65,535 bytes.
struct GameState {
  ShellState shell;             // start-up and main loop
  MenuState menu;               // simulation type, skill, mission
  MissionEndState mission_end;  // ground contact, crash reasons, kill counters
  ScoreState score;             // score and the aces table
  TimerState timer;             // frame timer, frame count, slow machine
  DisplayState display;         // adapter flags, shake, effects
  KeyboardState keyboard;       // key-state table
  ControlState controls;        // control latches, weapon requests and modes
  OwnAircraft aircraft;         // the player's jet
  FlightFlags flight;           // flight flags beside the record
  JoystickState joystick;
  FighterState fighters;
  GroundFireState ground_fire;
  ViewMatrix view_matrix;
  TerrainState terrain;
  alignas(kWorldAlign) WorldState world;  // the world state block, restored at every mission start
  WorldWork world_work;                   // block map, projection results
  EnemyState enemy;
  WeaponState weapons;
  RadarMapState radar_map;
  PanelState panel;
  MessageState messages;
  HudState hud;
  SoundState sound;
  SaveState saves;
  DemoState demo;
};

static_assert(std::is_standard_layout_v<GameState>, "the game state is plain data");
static_assert(std::is_trivially_copyable_v<GameState>, "the game state is saved as bytes");
static_assert(sizeof(GameState) <= 65535, "a saved game holds the state in 65,535 bytes");

// The identity of the state's layout: its size, and a version raised whenever the layout
// changes without changing the size. A saved game of another identity cannot be loaded.
constexpr uint32_t kStateLayoutVersion = 1;
constexpr uint32_t kStateLayoutId =
    kStateLayoutVersion << 16 | static_cast<uint32_t>(sizeof(GameState));

struct Game {
  GameState s{};
  // Work areas outside the state block.
  ViewBuffer view{};
  RenderWork render{};
  SpriteWork sprites{};
  DemoBuffer demo_buffer{};
  KeyLatches latches{};
  Machine* m = nullptr;
  TraceSink* trace = nullptr;    // the flight-data trace, set by the shell when --trace is given
  TraceSink* objects = nullptr;  // the world trace, set by the shell when --objects is given
};

}  // namespace vex
