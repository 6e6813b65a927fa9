// A game at mission start for the panel-map tests, the aircraft placed by the test.
#pragma once

#include "tests/fixture.h"
#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/shell/spine.h"

namespace vex::test {

struct MapGame {
  TestGame t;
  MapGame(uint32_t x = 0x3000, uint32_t z = 0x9000, uint16_t altitude = 64) {
    new_game_setup(t.g());
    place(x, z, altitude);
  }
  void place(uint32_t x, uint32_t z, uint16_t altitude) {
    s().aircraft.pos_x = x;
    s().aircraft.pos_z = z;
    s().aircraft.altitude = altitude;
  }
  // A world object's projection results as the object pass leaves them.
  void project(int slot, int16_t sy, int16_t sx, uint16_t forward, uint16_t lateral,
               bool ahead = true, bool right = true) {
    s().world_work.screen[slot] = {sy, sx};
    ViewPoint& v = s().world_work.camera[slot];
    v.forward = {forward, static_cast<uint16_t>(ahead ? 0 : 0x8000)};
    v.lateral = {lateral, static_cast<uint16_t>(right ? 0 : 0x8000)};
    v.vertical = {0, 0};
  }
  void unproject_all() {
    for (int slot = 0; slot < kObjectSlots; ++slot) {
      s().world_work.screen[slot] = {kNotProjected, kNotProjected};
      s().world_work.camera[slot].forward.sign = kNotProjectedSign;
      s().world_work.camera[slot].lateral.sign = kNotProjectedSign;
    }
  }
  uint8_t pixel(int x, int y) const { return screen_pixel(t.machine->screen, x, y); }
  GameState& s() { return t.s(); }
  Game& g() { return t.g(); }
};

}  // namespace vex::test
