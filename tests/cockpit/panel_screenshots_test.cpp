// The left display through a take-off and the stores page, and the map symbols, each on the
// cockpit picture in the flight colours: every step shows a change, and what it shows depends
// only on the aircraft's state. The pictures are also written for looking at when
// VEX_SCREENSHOT_DIR names a directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/cockpit/page_key.h"
#include "tests/fixture.h"
#include "vex/cockpit/panel.h"
#include "vex/cockpit/panel_pictures.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/render/draw2d.h"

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
  // Writes the picture when asked to, and tells whether the screen changed since the last one.
  std::vector<uint8_t> last = std::vector<uint8_t>(m().screen, m().screen + kScreenBytes);
  bool shot(const char* name) {
    if (!dir.empty()) {
      EXPECT_TRUE(m().write_screenshot(dir + "/" + name)) << name;
    }
    const bool changed = std::memcmp(last.data(), m().screen, kScreenBytes) != 0;
    last.assign(m().screen, m().screen + kScreenBytes);
    return changed;
  }
  std::vector<uint8_t> left_display() {
    std::vector<uint8_t> out;
    for (int y = kLeftDisplayTop; y < kLeftDisplayTop + kLeftDisplayLines; ++y)
      for (int b = 0; b < kLeftDisplayWidth; ++b)
        out.push_back(m().screen[screen_offset(y, kLeftDisplayCol + b)]);
    return out;
  }
};

TEST(PanelScreenshots, TakeOffAndStoresPage) {
  Shots t;
  OwnAircraft& a = t.s().aircraft;
  t.shot("panel-start.png");

  // Full tank, brakes on, then half throttle with the nozzles down.
  a.fuel = 248;
  a.brakes = 1;
  a.nozzle_angle = 90;
  a.throttle = 124;
  a.panel_dirty = kDirtyFuel | kDirtyBrakes | kDirtyNozzle | kDirtyThrottle;
  update_panel(t.g());
  EXPECT_TRUE(t.shot("panel-hover.png"));

  // Brakes off, flaps down, nozzles at 45, throttle on.
  a.brakes = 0;
  a.flaps = 0xFF;
  a.nozzle_angle = 45;
  a.throttle = 200;
  a.fuel = 180;
  a.panel_dirty = kDirtyBrakes | kDirtyFlaps | kDirtyNozzle | kDirtyThrottle | kDirtyFuel;
  update_panel(t.g());
  EXPECT_TRUE(t.shot("panel-transition.png"));

  // Airborne: undercarriage up, flaps up, nozzles aft, full throttle.
  a.gear_up = 1;
  a.flaps = 0;
  a.nozzle_angle = 0;
  a.throttle = 248;
  a.fuel = 120;
  a.panel_dirty = kDirtyGear | kDirtyFlaps | kDirtyNozzle | kDirtyThrottle | kDirtyFuel;
  update_panel(t.g());
  EXPECT_TRUE(t.shot("panel-flight.png"));

  // The stores page with one missile and two bombs gone and 100 rounds left.
  press_1(t.g());
  a.missiles = 1;
  a.bombs = 1;
  a.cannon_rounds = 100;
  update_panel(t.g());
  EXPECT_TRUE(t.shot("panel-stores.png"));

  a.missiles = 2;
  a.bombs = 3;
  a.cannon_rounds = 240;
  t.s().controls.latches.stores_changed = 1;
  update_panel(t.g());
  EXPECT_TRUE(t.shot("panel-stores-full.png"));
  // Restocked, the stores page is the one a fresh cockpit shows with full stores.
  Shots fresh;
  press_1(fresh.g());
  update_panel(fresh.g());
  EXPECT_EQ(t.left_display(), fresh.left_display());
}

TEST(PanelScreenshots, MapSymbols) {
  Shots t;
  // Each symbol on the centre display, the landing site in both frames: each one draws
  // something where it is put, and the two tank and site pictures differ.
  struct Symbol {
    int x, offset, width, end;
  } symbols[] = {{208, kPicTankRight, 3, 136}, {240, kPicTankLeft, 3, 136},
                 {272, kPicSiteA, 2, 136},     {296, kPicSiteB, 2, 136},
                 {320, kPicSam, 3, 138},       {352, kPicMountain, 4, 142}};
  std::vector<std::vector<uint8_t>> drawn;
  for (const Symbol& s : symbols) {
    or_panel_picture(t.g(), 130, s.x, s.offset, s.width, s.end);
    std::vector<uint8_t> bytes;
    for (int y = 130; y < s.end; ++y)
      for (int b = 0; b < s.width; ++b)
        bytes.push_back(t.m().screen[screen_offset(y, s.x / 8 + b)]);
    EXPECT_NE(bytes, std::vector<uint8_t>(bytes.size(), 0)) << s.offset;
    drawn.push_back(bytes);
  }
  EXPECT_NE(drawn[0], drawn[1]);  // the tank faces each way
  EXPECT_NE(drawn[2], drawn[3]);  // the site's two frames
  EXPECT_TRUE(t.shot("panel-map-symbols.png"));
}

}  // namespace
}  // namespace vex
