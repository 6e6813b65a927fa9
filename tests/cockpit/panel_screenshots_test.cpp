// Pictures of the left display for looking at, written only when VEX_SCREENSHOT_DIR names a
// directory: the flight page through a take-off and the stores page, each on the cockpit
// picture in the flight colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/cockpit/page_key.h"
#include "tests/fixture.h"
#include "vex/cockpit/panel.h"
#include "vex/cockpit/panel_pictures.h"
#include "vex/game.h"
#include "vex/platform/display.h"

namespace vex {
namespace {

struct Shots : test::TestGame {
  std::string dir;
  Shots() {
    const char* d = std::getenv("VEX_SCREENSHOT_DIR");
    if (d) dir = d;
    display_detect(g());
    display_init(g());
    set_flight_palette(g());
    show_cockpit_picture(g());
    OwnAircraft& a = s().aircraft;
    a.altitude = 64;
    a.bombs = 3;
    a.missiles = 2;
    a.cannon_rounds = 240;
    a.panel_dirty = kDirtyInstruments;
    s().flight.on_ground = 0xFF;
    save_left_display(g());
    update_panel(g());
  }
  void shot(const char* name) { ASSERT_TRUE(m().write_screenshot(dir + "/" + name)) << name; }
};

TEST(PanelScreenshots, TakeOffAndStoresPage) {
  Shots t;
  if (t.dir.empty()) GTEST_SKIP() << "set VEX_SCREENSHOT_DIR to write the pictures";
  OwnAircraft& a = t.s().aircraft;
  t.shot("panel-start.png");

  // Full tank, brakes on, then half throttle with the nozzles down.
  a.fuel = 248;
  a.brakes = 1;
  a.nozzle_angle = 90;
  a.throttle = 124;
  a.panel_dirty = kDirtyFuel | kDirtyBrakes | kDirtyNozzle | kDirtyThrottle;
  update_panel(t.g());
  t.shot("panel-hover.png");

  // Brakes off, flaps down, nozzles at 45, throttle on.
  a.brakes = 0;
  a.flaps = 0xFF;
  a.nozzle_angle = 45;
  a.throttle = 200;
  a.fuel = 180;
  a.panel_dirty = kDirtyBrakes | kDirtyFlaps | kDirtyNozzle | kDirtyThrottle | kDirtyFuel;
  update_panel(t.g());
  t.shot("panel-transition.png");

  // Airborne: undercarriage up, flaps up, nozzles aft, full throttle.
  a.gear_up = 1;
  a.flaps = 0;
  a.nozzle_angle = 0;
  a.throttle = 248;
  a.fuel = 120;
  a.panel_dirty = kDirtyGear | kDirtyFlaps | kDirtyNozzle | kDirtyThrottle | kDirtyFuel;
  update_panel(t.g());
  t.shot("panel-flight.png");

  // The stores page with one missile and two bombs gone and 100 rounds left.
  press_1(t.g());
  a.missiles = 1;
  a.bombs = 1;
  a.cannon_rounds = 100;
  update_panel(t.g());
  t.shot("panel-stores.png");

  a.missiles = 2;
  a.bombs = 3;
  a.cannon_rounds = 240;
  t.s().controls.latches.stores_changed = 1;
  update_panel(t.g());
  t.shot("panel-stores-full.png");
}

TEST(PanelScreenshots, MapSymbols) {
  Shots t;
  if (t.dir.empty()) GTEST_SKIP() << "set VEX_SCREENSHOT_DIR to write the pictures";
  // Each symbol on the centre display, the landing site in both frames.
  or_panel_picture(t.g(), 130, 208, kPicTankRight, 3, 136);
  or_panel_picture(t.g(), 130, 240, kPicTankLeft, 3, 136);
  or_panel_picture(t.g(), 130, 272, kPicSiteA, 2, 136);
  or_panel_picture(t.g(), 130, 296, kPicSiteB, 2, 136);
  or_panel_picture(t.g(), 130, 320, kPicSam, 3, 138);
  or_panel_picture(t.g(), 130, 352, kPicMountain, 4, 142);
  t.shot("panel-map-symbols.png");
}

}  // namespace
}  // namespace vex
