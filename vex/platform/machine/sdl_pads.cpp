// Game controllers and joysticks on the game port. The port's counts follow the stick
// linearly: 128 in the middle, 1 and 254 at full throw; an axis the device lacks reads 255,
// as an unconnected one does. The game only looks at the distance from the centre it
// calibrated, so the span matters little.
#include "vex/platform/machine/sdl_backend.h"

namespace vex {

uint8_t pad_axis_count(Sint16 v) {
  if (v >= 0) return static_cast<uint8_t>(128 + v * 126 / 32767);
  return static_cast<uint8_t>(128 + v * 127 / 32768);
}

namespace {

// Status bits 4..7 are the buttons (stick one: 4 and 5; stick two: 6 and 7), 0 while held.
// The game fires on stick one's second button (bit 5), so a pad's main button is wired there.
constexpr uint8_t kButtonBits[4] = {0x20, 0x10, 0x40, 0x80};

}  // namespace

SdlPads::~SdlPads() { close(); }

void SdlPads::open_first() {
  if (pad_ || stick_) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) {
      pad_ = SDL_GameControllerOpen(i);
      if (pad_) return;
    }
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    stick_ = SDL_JoystickOpen(i);
    if (stick_) return;
  }
}

void SdlPads::device_added() { open_first(); }

void SdlPads::device_removed(SDL_JoystickID id) {
  SDL_Joystick* j = pad_ ? SDL_GameControllerGetJoystick(pad_) : stick_;
  if (!j || SDL_JoystickInstanceID(j) != id) return;
  close();
  open_first();
}

void SdlPads::close() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (stick_) SDL_JoystickClose(stick_);
  pad_ = nullptr;
  stick_ = nullptr;
}

bool SdlPads::read(uint8_t counts[4], uint8_t* buttons) const {
  uint8_t b = 0xF0;
  if (pad_) {
    counts[0] = pad_axis_count(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX));
    counts[1] = pad_axis_count(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY));
    counts[2] = pad_axis_count(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTX));
    counts[3] = pad_axis_count(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTY));
    const SDL_GameControllerButton order[4] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                               SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
    for (int i = 0; i < 4; ++i)
      if (SDL_GameControllerGetButton(pad_, order[i]))
        b = static_cast<uint8_t>(b & ~kButtonBits[i]);
    *buttons = b;
    return true;
  }
  if (stick_) {
    const int axes = SDL_JoystickNumAxes(stick_);
    for (int i = 0; i < 4; ++i)
      counts[i] = i < axes ? pad_axis_count(SDL_JoystickGetAxis(stick_, i)) : 255;
    const int n = SDL_JoystickNumButtons(stick_);
    for (int i = 0; i < 4 && i < n; ++i)
      if (SDL_JoystickGetButton(stick_, i)) b = static_cast<uint8_t>(b & ~kButtonBits[i]);
    *buttons = b;
    return true;
  }
  return false;
}

}  // namespace vex
