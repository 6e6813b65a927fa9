// Draws a few scenes of the world through the game's own view and panel, headless, and writes
// them as PNG pictures of the screen: the home site with its corner markers and trees, the tank
// groups, SAM sites from a low pass, the enemy base, and the enemy fighters seen from above the
// clouds: ahead of the jet, and pursuing it.
//
// Usage: sprite_scenes OUTDIR [X,Y]   (sheet pixels per screen pixel, default 2,2)
//
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tools/sprite_scene.h"

namespace {
int g_sx = 2, g_sy = 2;
}  // namespace

int main(int argc, char** argv) {
  using namespace vex;
  if (argc < 2) {
    std::fprintf(stderr, "usage: sprite_scenes OUTDIR [X,Y]\n");
    return 2;
  }
  if (argc > 2) std::sscanf(argv[2], "%d,%d", &g_sx, &g_sy);
  if (g_sx < 1 || g_sy < 1 || g_sx > 10 || g_sy > 10) return 2;
  const std::string dir = argv[1];
  bool ok = true;
  {
    // Standing on the home site at the start of a mission, facing north: the two front corner
    // markers at the edges of the view, the trees beyond the site.
    Scene sc;
    ok &= sc.shoot(dir + "/scene-home-start.png", g_sx, g_sy);
  }
  {
    // Hovering south of the home site, nose a little down: the four corner markers around it,
    // the trees beyond.
    Scene sc;
    OwnAircraft& a = sc.s().aircraft;
    a.pos_x = 12288;
    a.pos_z = 36864 - 4032 - 3400;
    a.altitude = 64 + 300;
    a.pitch = 8;
    ok &= sc.shoot(dir + "/scene-home.png", g_sx, g_sy);
  }
  {
    // Low over the trees north of the home site, looking back south towards it.
    Scene sc;
    OwnAircraft& a = sc.s().aircraft;
    a.pos_x = 12000;
    a.pos_z = 56500;
    a.altitude = 64 + 250;
    a.heading = 0x8000;
    a.pitch = 6;
    ok &= sc.shoot(dir + "/scene-home-north.png", g_sx, g_sy);
    // Lower and nearer: the trees close up, against the ground and the sky.
    a.pos_z = 52500;
    a.altitude = 64 + 60;
    a.pitch = -4;
    ok &= sc.shoot(dir + "/scene-trees.png", g_sx, g_sy);
  }
  {
    // Low over the ground south-west of the first tank group, looking at it.
    Scene sc;
    OwnAircraft& a = sc.s().aircraft;
    a.pos_x = 43700 - 1100;
    a.pos_z = 53272 - 2600;
    a.altitude = 64 + 120;
    a.heading = 0x1100;
    a.pitch = 10;
    ok &= sc.shoot(dir + "/scene-tanks.png", g_sx, g_sy);
    // The same banked to the left: the pictures turn with the horizon.
    sc.s().aircraft.roll = 0x1A00;
    ok &= sc.shoot(dir + "/scene-tanks-banked.png", g_sx, g_sy);
  }
  {
    // Approaching the enemy base low from the south-west, with an explosion on a tank.
    Scene sc;
    OwnAircraft& a = sc.s().aircraft;
    a.pos_x = 1980416 - 1300;
    a.pos_z = 2084864 - 2600;
    a.altitude = 64 + 150;
    a.heading = 0x1000;
    a.pitch = 8;
    sc.s().world.objects[kSlotExplosion] = {1980416 + 900, 2084864 - 600, 73, 0, 13, 5};
    ok &= sc.shoot(dir + "/scene-base.png", g_sx, g_sy);
  }
  {
    // Above the clouds behind the three fighters, each flying its own heading.
    Scene sc;
    OwnAircraft& a = sc.s().aircraft;
    a.pos_x = 57344 - 1500;
    a.pos_z = 8192 - 9000;
    a.altitude = 15400;
    a.heading = 0x0600;
    a.pitch = 0;
    FighterRecord* f = sc.s().world.fighter_records;
    f[2].heading = 6;       // slot 15: the player's heading, seen from behind
    f[1].heading = 6 + 30;  // slot 16: turned to the right
    f[0].heading = 6 - 60;  // slot 17: crossing to the left, seen from the side
    sc.s().world.objects[16].z = 8192 + 5000;
    sc.s().world.objects[16].x = 57344 - 4000;
    sc.s().world.objects[17].z = 8192 + 9000;
    sc.s().world.objects[17].x = 57344 + 5000;
    sc.s().world.objects[16].obj_altitude = 15600;
    sc.s().world.objects[17].obj_altitude = 15900;
    // Clouds around, as the scenery step would place them.
    const int cloud[][3] = {
        {-3500, 3000, 30}, {2500, 5200, 60}, {-1200, 7000, 10}, {4500, 9000, 80}};
    for (int k = 0; k < 4; ++k) {
      WorldObject& o = sc.s().world.objects[k];
      o.x = a.pos_x + static_cast<uint32_t>(cloud[k][0]);
      o.z = a.pos_z + static_cast<uint32_t>(cloud[k][1]);
      o.obj_altitude = static_cast<uint16_t>(a.altitude + cloud[k][2]);
      o.state = 1;
    }
    ok &= sc.shoot(dir + "/scene-fighters.png", g_sx, g_sy);
    // An attacker's shot coming in (frame 11 of 16), while the first missile leaves its rail
    // (frame 5 of 16).
    sc.s().ground_fire.incoming_step = 11;
    sc.s().ground_fire.launch_step = 5;
    sc.s().aircraft.missiles = 1;
    ok &= sc.shoot(dir + "/scene-incoming.png", g_sx, g_sy);
  }
  {
    // Tank group 0 on the move, halfway from its start to the home site, seen from a low pass
    // from the south-west.
    Scene sc;
    WorldObject* t = &sc.s().world.objects[kSlotTankFirst];
    for (int k = 0; k < 4; ++k) {
      t[k].x -= 16000;
      t[k].z -= 8500;
    }
    OwnAircraft& a = sc.s().aircraft;
    a.pos_x = 43700 - 16000 - 1700;
    a.pos_z = 53272 - 8500 - 3800;
    a.altitude = 64 + 90;
    a.heading = 0x0C00;
    a.pitch = 6;
    ok &= sc.shoot(dir + "/scene-tanks-moving.png", g_sx, g_sy);
  }
  {
    // A low pass towards two SAM sites of the first block: one near, one far beyond it.
    Scene sc;
    OwnAircraft& a = sc.s().aircraft;
    a.pos_x = 15600;
    a.pos_z = 10000;
    a.altitude = 64 + 80;
    a.heading = 0xFC00;
    a.pitch = 8;
    ok &= sc.shoot(dir + "/scene-sam.png", g_sx, g_sy);
  }
  {
    // A fighter pursuing the jet, seen when the jet has turned about 75 degrees off its
    // heading: side-on at 13,000 units (level 6), over the cloud floor.
    Scene sc;
    OwnAircraft& a = sc.s().aircraft;
    a.pos_x = 57344;
    a.pos_z = 30000;
    a.altitude = 15200;
    a.heading = 0x4000;  // east
    FighterRecord* f = sc.s().world.fighter_records;
    f[2].heading = 0x40 - 54;  // slot 15: flying north-north-east, across the nose
    WorldObject& o = sc.s().world.objects[15];
    o.x = a.pos_x + 10000;
    o.z = a.pos_z + 3000;
    o.obj_altitude = 15300;
    // The other two out of the way.
    sc.s().world.objects[16].x = a.pos_x - 30000;
    sc.s().world.objects[17].x = a.pos_x - 30000;
    ok &= sc.shoot(dir + "/scene-fighter-pursuing.png", g_sx, g_sy);
  }
  {
    // Behind a fighter manoeuvring ahead, the jet banked to follow: one at 7,000 units turning
    // to the right, one far beyond crossing to the left.
    Scene sc;
    OwnAircraft& a = sc.s().aircraft;
    a.pos_x = 57344;
    a.pos_z = 30000;
    a.altitude = 15200;
    a.heading = 0;
    a.roll = static_cast<int16_t>(0xF000);  // right wing down a little
    FighterRecord* f = sc.s().world.fighter_records;
    f[2].heading = 22;        // slot 15: turning away to the right
    f[1].heading = 256 - 70;  // slot 16: crossing to the left, far off
    WorldObject* o = &sc.s().world.objects[0];
    o[15] = {a.pos_x + 900, a.pos_z + 6500, 15350, 0, 3, 3};
    o[16] = {a.pos_x - 4500, a.pos_z + 21000, 15700, 0, 3, 3};
    o[17].x = a.pos_x - 30000;
    ok &= sc.shoot(dir + "/scene-fighter-ahead.png", g_sx, g_sy);
  }
  return ok ? 0 : 1;
}
