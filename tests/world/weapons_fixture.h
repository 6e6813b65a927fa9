// A fresh game set up for a mission, with the projection results cleared, for the weapons.
#pragma once

#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "vex/shell/spine.h"

namespace vex::test {

struct Weapons : ::testing::Test {
  TestGame t;
  // A new game on a new machine: a case of a table starts from nothing left by the one before.
  void SetUp() override {
    t = TestGame{};
    new_game_setup(t.g());
    for (int slot = 0; slot < kObjectSlots; ++slot) unseen(slot);
  }
  GameState& s() { return t.s(); }
  WorldObject& obj(int slot) { return s().world.objects[slot]; }
  // The projection results of the object pass, as the weapons read them.
  void seen(int slot, int16_t sx, int16_t sy, uint16_t forward) {
    s().world_work.screen[slot] = {sy, sx};
    s().world_work.camera[slot].forward = {forward, 0};
  }
  void unseen(int slot) {
    s().world_work.screen[slot] = {kNotProjected, kNotProjected};
    s().world_work.camera[slot].forward = {0, kNotProjectedSign};
  }
};

}  // namespace vex::test
