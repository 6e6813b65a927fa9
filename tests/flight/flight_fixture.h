// A fresh game with the aircraft as a new mission leaves it: standing on the home site.
#pragma once

#include "tests/fixture.h"

#include "vex/flight/aircraft.h"
#include "vex/game.h"

namespace vex::test {

struct FlightGame : TestGame {
  FlightGame() {
    GameState& st = s();
    st.aircraft = OwnAircraft{};
    reset_flight(g());
    st.aircraft.altitude = 64;
    st.aircraft.pos_x = 0x3000;
    st.aircraft.pos_z = 0x9000;
    st.aircraft.bombs = 3;
    st.aircraft.missiles = 2;
    st.aircraft.cannon_rounds = 240;
  }
  OwnAircraft& a() { return s().aircraft; }
  FlightFlags& f() { return s().flight; }
  // Airborne at `alt` with speed `speed_int`.0 and the nozzles aft.
  void airborne(uint16_t alt, int speed_int) {
    a().altitude = alt;
    a().speed = static_cast<uint16_t>(speed_int << 8);
    f().on_ground = 0;
  }
  int speed_int() { return a().speed >> 8; }
  void step() { step_flight(g()); }
};

}  // namespace vex::test
