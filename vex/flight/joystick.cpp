/*
 * Turns the analog stick into entries of the key-state table. read_stick times the axes by polling
 * the port, stick_directions compares the counts with the limits calibrate_stick stored, and
 * joystick_to_keys writes key bytes where the result changed. They share the JoystickState in the
 * game state, so calibration has to come before the directions mean anything.
 */
#include "vex/flight/joystick.h"

#include <cstring>

#include "vex/game.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/machine.h"

namespace vex {

namespace {

constexpr int kStickReads = 255;  // port reads per measurement: counts run 0..255
constexpr int kDeadZone = 20;     // counts either side of the calibrated centre

uint8_t clamp_count(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Remembers the new position of an axis; true when it differs from the last one.
bool axis_moved(uint8_t state[3], StickPosition pos) {
  if (state[pos] == 0xFF) return false;
  // Clearing all three first leaves exactly one byte at 0xFF, so the old position is forgotten.
  std::memset(state, 0, 3);
  state[pos] = 0xFF;
  return true;
}

void set_key(Game& g, uint8_t key, bool down) { g.s.keyboard.key_state[key] = down ? 0xFF : 0; }

}  // namespace

void read_stick(Game& g) {
  JoystickState& j = g.s.joystick;
  Machine& m = *g.m;
  m.game_port_trigger();
  uint8_t counts[4] = {};
  uint8_t running = 0x0F;  // an axis's bit clears for good when its one-shot ends
  for (int n = 0; n < kStickReads; ++n) {
    running &= m.game_port_read();
    // An axis whose bit is first 0 on the 91st read ends at 90; one still running after the last
    // read ends at 255.
    for (int i = 0; i < 4; ++i) counts[i] = static_cast<uint8_t>(counts[i] + ((running >> i) & 1));
  }
  std::memcpy(j.stick_count, counts, sizeof counts);
  j.stick_buttons = m.game_port_read();
}

void calibrate_stick(Game& g) {
  read_stick(g);
  JoystickState& j = g.s.joystick;
  for (int i = 0; i < 4; ++i) {
    // A centre of 120 gives limits 100 and 140; a centre of 10 gives 0 and 30, where an unclamped
    // byte would wrap to 246.
    j.stick_low[i] = clamp_count(j.stick_count[i] - kDeadZone);
    j.stick_high[i] = clamp_count(j.stick_count[i] + kDeadZone);
  }
}

uint8_t stick_directions(Game& g) {
  read_stick(g);
  const JoystickState& j = g.s.joystick;
  uint8_t d = 0;
  if (j.stick_count[0] < j.stick_low[0]) d |= kStickLeft;
  if (j.stick_count[0] > j.stick_high[0]) d |= kStickRight;
  if (j.stick_count[1] < j.stick_low[1]) d |= kStickForward;
  if (j.stick_count[1] > j.stick_high[1]) d |= kStickBack;
  if (!(j.stick_buttons & 0x20)) d |= kStickFire;  // status bit 5 reads 0 while pressed
  return d;
}

void enable_joystick(Game& g) {
  g.s.joystick.joystick_enabled = 0xFF;
  calibrate_stick(g);
}

void joystick_to_keys(Game& g) {
  JoystickState& j = g.s.joystick;
  const uint8_t d = stick_directions(g);
  if ((d & kStickFire) && j.fire_button_state != 0xFF) {
    set_key(g, kKeySpace, true);
    j.fire_button_state = 0xFF;
  } else if (!(d & kStickFire) && j.fire_button_state != 0) {
    set_key(g, kKeySpace, false);
    j.fire_button_state = 0;
  }
  const uint8_t x = d & (kStickLeft | kStickRight);
  const StickPosition xp = x == 0 ? kStickCentre : x == kStickRight ? kStickHigh : kStickLow;
  if (axis_moved(j.x_axis_state, xp)) {
    // Both keys are written on a change, so a jump from left to right releases Z and presses X in
    // the same call.
    set_key(g, kKeyZ, xp == kStickLow);
    set_key(g, kKeyX, xp == kStickHigh);
  }
  const uint8_t y = d & (kStickForward | kStickBack);
  const StickPosition yp = y == 0 ? kStickCentre : y == kStickBack ? kStickHigh : kStickLow;
  if (axis_moved(j.y_axis_state, yp)) {
    set_key(g, kKeyApostrophe, yp == kStickLow);
    set_key(g, kKeySlash, yp == kStickHigh);
  }
}

// Zeroed axis bytes match no position, so the next joystick_to_keys writes all four cursor keys,
// even for a centred stick.
void joystick_clear_states(Game& g) {
  JoystickState& j = g.s.joystick;
  std::memset(j.x_axis_state, 0, sizeof j.x_axis_state);
  std::memset(j.y_axis_state, 0, sizeof j.y_axis_state);
  j.fire_button_state = 0;
}

}  // namespace vex
