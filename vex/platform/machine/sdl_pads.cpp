// Game controllers and joysticks on the game port. A PC stick's one-shot runs about 24 us
// at one end of its travel and about 1,124 us at the other (a 100 kOhm potentiometer); the
// game only looks at the distance from the centre it calibrated, so the exact span matters
// little.
#include "vex/platform/machine/sdl_backend.h"

namespace vex {

namespace {

constexpr uint32_t kAxisMinUs = 24;
constexpr uint32_t kAxisSpanUs = 1100;

uint16_t axis_us(Sint16 v) {
  return static_cast<uint16_t>(kAxisMinUs +
                               (static_cast<uint32_t>(v + 32768) * kAxisSpanUs) / 65535u);
}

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

bool SdlPads::read(uint16_t axes_us[4], uint8_t* buttons) const {
  uint8_t b = 0xF0;
  if (pad_) {
    axes_us[0] = axis_us(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX));
    axes_us[1] = axis_us(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY));
    axes_us[2] = axis_us(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTX));
    axes_us[3] = axis_us(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTY));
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
    for (int i = 0; i < 4; ++i) axes_us[i] = i < axes ? axis_us(SDL_JoystickGetAxis(stick_, i)) : 0;
    const int n = SDL_JoystickNumButtons(stick_);
    for (int i = 0; i < 4 && i < n; ++i)
      if (SDL_JoystickGetButton(stick_, i)) b = static_cast<uint8_t>(b & ~kButtonBits[i]);
    *buttons = b;
    return true;
  }
  return false;
}

}  // namespace vex
