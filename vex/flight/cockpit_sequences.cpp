// The two picture sequences drawn over the scene from the cockpit: the player's missile
// leaving its rail, and the attacker's shot coming in at altitude, which the player dodges by
// rolling away from it.
#include "vex/flight/ground_fire.h"
#include "vex/game.h"
#include "vex/render/picture.h"
#include "vex/sound/sound.h"

namespace vex {

namespace {

// Anchor rows of incoming picture k (k = 16 - step: from the far, small one at 15 to 0).
constexpr int16_t kIncomingY[kIncomingFrames] = {15, 20, 23, 27, 30, 30, 30, 30,
                                                 30, 30, 30, 30, 27, 23, 20, 15};

// Anchors of launch step s = 1..16: the missile that leaves while one is still left on the
// other side, the last missile (drawn mirrored), and the row of both.
constexpr int16_t kLaunchFirstX[16] = {300, 286, 274, 262, 250, 240, 230, 220,
                                       210, 200, 192, 184, 178, 172, 166, 162};
constexpr int16_t kLaunchLastX[16] = {0,  14, 26,  38,  48,  58,  68,  78,
                                      88, 98, 108, 116, 122, 138, 144, 150};
constexpr int16_t kLaunchY[16] = {65, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50};

constexpr uint8_t kIncomingSoundStep = 13;
constexpr uint8_t kIncomingNoiseBursts = 16;
constexpr int16_t kDodgeStep = 10;

bool key_down(const Game& g, uint8_t key) { return g.s.keyboard.key_state[key] != 0; }

void draw_launch(Game& g) {
  GroundFireState& f = g.s.ground_fire;
  const int i = f.launch_step - 1;
  if (g.s.aircraft.missiles == 1)
    draw_set_picture(g, kLaunchY[i], kLaunchFirstX[i], kSetLaunch, i, Variant::Normal);
  else draw_set_picture(g, kLaunchY[i], kLaunchLastX[i], kSetLaunch, i, Variant::MirrorX);
  if (++f.launch_step == 17) {
    g.s.weapons.missile_flight = 255;  // off the rail: the missile flies on by itself
    f.launch_step = 0;
  }
}

void draw_incoming(Game& g) {
  GroundFireState& f = g.s.ground_fire;
  if (key_down(g, kKeyZ)) f.incoming_x = static_cast<int16_t>(f.incoming_x + kDodgeStep);
  if (key_down(g, kKeyX)) f.incoming_x = static_cast<int16_t>(f.incoming_x - kDodgeStep);
  const int k = kIncomingFrames - f.incoming_step;
  draw_set_picture(g, kIncomingY[k], f.incoming_x, kSetIncoming, k, Variant::Normal);
  if (++f.incoming_step == kIncomingFrames + 1) {
    f.incoming_x = kIncomingCentre;
    f.incoming_step = 0;
  }
}

}  // namespace

void incoming_fire_check(Game& g) {
  GroundFireState& f = g.s.ground_fire;
  if (f.incoming_step == 0) {
    if (--f.incoming_timer != 0) return;
    if (g.s.aircraft.altitude >= kHighWorld) f.incoming_step = 1;
    f.incoming_timer = kIncomingPeriod;
  }
  if (f.incoming_step == kIncomingSoundStep) g.s.sound.sound_request = kIncomingNoiseBursts;
  if (f.incoming_step >= kIncomingFrames && f.incoming_x == kIncomingCentre) {
    take_hit(g);
    play_hit(g);
  }
}

void draw_cockpit_sequences(Game& g) {
  if (g.s.ground_fire.launch_step != 0) draw_launch(g);
  if (g.s.ground_fire.incoming_step != 0) draw_incoming(g);
}

}  // namespace vex
