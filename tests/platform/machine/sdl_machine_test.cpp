// The SDL machine on SDL's dummy video and audio drivers: no display needed.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/platform/machine/temp_dir.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/sdl_backend.h"

namespace vex {
namespace {

class SdlMachineTest : public test::InTempDir {
 protected:
  void SetUp() override {
    test::InTempDir::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MachineOptions o;
    o.scale = 1;
    m_ = std::make_unique<SdlMachine>(o, nullptr);
    ASSERT_TRUE(m_->open());
    m_->install_keyboard_handler(&SdlMachineTest::log_byte, this);
  }
  void TearDown() override {
    m_.reset();
    test::InTempDir::TearDown();
  }
  static void log_byte(void* self, uint8_t b) {
    static_cast<SdlMachineTest*>(self)->bytes_.push_back(b);
  }

  void key(SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  std::vector<uint8_t> take() {
    m_->service();
    std::vector<uint8_t> b;
    b.swap(bytes_);
    return b;
  }

  std::unique_ptr<SdlMachine> m_;
  std::vector<uint8_t> bytes_;
};

using Bytes = std::vector<uint8_t>;

TEST_F(SdlMachineTest, KeysReachTheGameAsSet1CodesAndOsRepeatsAreIgnored) {
  key(SDL_SCANCODE_A, true);
  key(SDL_SCANCODE_A, true, KMOD_NONE, true);  // the system's own repeat
  key(SDL_SCANCODE_A, false);
  EXPECT_EQ(take(), (Bytes{0x1E, 0x9E}));
  key(SDL_SCANCODE_RCTRL, true);
  key(SDL_SCANCODE_UP, true);
  key(SDL_SCANCODE_UP, false);
  key(SDL_SCANCODE_RCTRL, false);
  key(SDL_SCANCODE_KP_8, true);
  EXPECT_EQ(take(), (Bytes{0xE0, 0x1D, 0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0x9D, 0x48}));
}

TEST_F(SdlMachineTest, AltEnterIsKeptFromTheGameAndF12WritesAScreenshot) {
  key(SDL_SCANCODE_LALT, true, KMOD_LALT);
  key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
  key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
  key(SDL_SCANCODE_LALT, false);
  key(SDL_SCANCODE_RETURN, true);  // a plain Enter is the game's
  // Released again: a key left held would repeat into the next take() on a slow machine.
  key(SDL_SCANCODE_RETURN, false);
  EXPECT_EQ(take(), (Bytes{0x38, 0xB8, 0x1C, 0x9C}));
  key(SDL_SCANCODE_F12, true);
  key(SDL_SCANCODE_F12, false);
  key(SDL_SCANCODE_F12, true);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(std::filesystem::exists("vex-0001.png"));
  EXPECT_TRUE(std::filesystem::exists("vex-0002.png"));
}

TEST_F(SdlMachineTest, LeavingFullscreenGivesTheWindowItsOwnSizeBackAndTheTitleNamesItsKeys) {
  SDL_Window* w = m_->video().window();
  EXPECT_NE(std::string(SDL_GetWindowTitle(w)).find("Alt+Enter"), std::string::npos);
  EXPECT_NE(std::string(SDL_GetWindowTitle(w)).find("F12"), std::string::npos);
  auto size = [&] {
    int x = 0, y = 0;
    SDL_GetWindowSize(w, &x, &y);
    return std::pair{x, y};
  };
  // Opened at scale 1; then made larger by hand, as a player drags its corner.
  for (const auto& own : {std::pair{320, 240}, std::pair{700, 525}}) {
    SDL_SetWindowSize(w, own.first, own.second);
    key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    take();
    EXPECT_TRUE(m_->video().fullscreen());
    EXPECT_NE(size(), own);
    key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    take();
    EXPECT_FALSE(m_->video().fullscreen());
    EXPECT_EQ(size(), own);
  }
}

TEST_F(SdlMachineTest, ThePlayersSettingsSizeTheWindowMapHostKeysAndAltEnterIsWrittenBack) {
  MachineOptions o;
  o.scale = 1;
  o.window_w = 700;  // the size the player left the window at wins over the scale
  o.window_h = 500;
  o.key_map = {{{0x48, false}, {0x48, true}}};  // keypad 8 is cursor up
  o.settings_path = "cfg/vex.ini";
  m_.reset();
  m_ = std::make_unique<SdlMachine>(o, nullptr);
  ASSERT_TRUE(m_->open());
  m_->install_keyboard_handler(&SdlMachineTest::log_byte, this);
  int w = 0, h = 0;
  SDL_GetWindowSize(m_->video().window(), &w, &h);
  EXPECT_EQ(std::pair(w, h), std::pair(700, 500));
  key(SDL_SCANCODE_KP_8, true);
  key(SDL_SCANCODE_KP_8, false);
  key(SDL_SCANCODE_KP_2, true);  // not mapped: its own code
  EXPECT_EQ(take(), (Bytes{0xE0, 0x48, 0xE0, 0xC8, 0x50}));
  EXPECT_FALSE(std::filesystem::exists("cfg/vex.ini"));  // nothing changed yet
  key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
  take();
  std::ifstream f("cfg/vex.ini");
  const std::string text((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(text.find("[window]\nfullscreen = yes\n"), std::string::npos) << text;
}

TEST_F(SdlMachineTest, KeysHeldWhenTheWindowLosesTheKeyboardAreReleased) {
  key(SDL_SCANCODE_P, true);
  key(SDL_SCANCODE_LEFT, true);
  EXPECT_EQ(take(), (Bytes{0x19, 0xE0, 0x4B}));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  Bytes got = take();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Bytes{0x99, 0xCB, 0xE0}));
  key(SDL_SCANCODE_P, false);  // the late release from the system changes nothing more
  EXPECT_TRUE(take().empty());
}

TEST_F(SdlMachineTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
  // The machine is open, so its audio thread runs: a plain fork could copy the audio lock
  // held, and the child's shutdown would wait on it for ever. The child runs the test afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        m_->wait_us(1000000);
        std::exit(5);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(SdlMachineTest, WaitingSleepsInsteadOfSpinning) {
  auto cpu_us = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000L + u.ru_utime.tv_usec +
           u.ru_stime.tv_usec;
  };
  const auto wall0 = std::chrono::steady_clock::now();
  const long cpu0 = cpu_us();
  m_->wait_us(150000);                       // a frame's padding
  for (int i = 0; i < 150; ++i) m_->idle();  // a menu's wait loop
  const long cpu = cpu_us() - cpu0;
  const long wall = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - wall0)
                        .count();
  EXPECT_GE(wall, 300000);
  // A spinning wait would use the whole time; a sleeping one almost none.
  EXPECT_LT(cpu, wall / 4) << "cpu " << cpu << " us of " << wall << " us";
}

TEST_F(SdlMachineTest, ASettledWaitLoopSleepsUntilTheNextKey) {
  uint8_t state[64] = {};
  m_->watch_state(state, sizeof state);
  m_->idle();  // the first pass: nothing to compare with yet
  ASSERT_TRUE(bytes_.empty());
  // The loop changed nothing: its next pass waits for the key pressed 50 ms from now, where a
  // pass that did not settle would come back after 1 ms with nothing.
  std::thread presser([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    key(SDL_SCANCODE_A, true);
  });
  m_->idle();
  presser.join();
  EXPECT_EQ(bytes_, Bytes{0x1E});
}

TEST(SdlPads, ControllerAxesMapLinearlyOntoTheOneShotCounts) {
  EXPECT_EQ(pad_axis_count(0), 128);
  EXPECT_EQ(pad_axis_count(-32768), 1);
  EXPECT_EQ(pad_axis_count(32767), 254);
  EXPECT_EQ(pad_axis_count(-16384), 65);
  EXPECT_EQ(pad_axis_count(16384), 191);
}

// A controller plugged in and pulled out while the machine runs (an SDL virtual joystick).
TEST_F(SdlMachineTest, AControllerPluggedInOrOutWhilePlayingDrivesThePort) {
  auto measure = [&](int* x, uint8_t* status) {
    m_->game_port_trigger();
    *x = 0;
    for (int n = 0; n < 255; ++n) *x += m_->game_port_read() & 1;
    *status = m_->game_port_read();
  };
  int x = 0;
  uint8_t status = 0;
  m_->service();
  measure(&x, &status);
  EXPECT_EQ(x, 255);  // nothing plugged in: no stick
  // The dummy window never has the focus, and SDL drops stick input for unfocused programs.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  m_->service();
  SDL_Joystick* j = SDL_JoystickOpen(index);
  ASSERT_NE(j, nullptr);
  SDL_JoystickSetVirtualAxis(j, 0, -32768);
  SDL_JoystickSetVirtualButton(j, 0, SDL_PRESSED);
  SDL_JoystickUpdate();
  m_->service();
  measure(&x, &status);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(status & 0x20, 0);  // the main button is the fire button
  SDL_JoystickClose(j);
  SDL_JoystickDetachVirtual(index);
  m_->service();
  measure(&x, &status);
  EXPECT_EQ(x, 255);
  EXPECT_EQ(status & 0xF0, 0xF0);
}

}  // namespace
}  // namespace vex
