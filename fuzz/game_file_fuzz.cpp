// Fuzz target: the game-file loader. The input is either a whole file (first byte odd) or a
// list of (offset, byte) changes to a good game file (first byte even: the rest of it picks
// the file among a new game's and states reached in play, with weapons in flight, dialogs
// and replays), so the fuzzer reaches the range checks as well as the size and identity
// checks. A refused file must leave the
// state byte for byte as it was; a file taken must pass the range checks and then fly two
// frames of the game (sanitizers watch every table it reads).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/saves/played_states.h"
#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/saves/game_file.h"
#include "vex/shell/spine.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

vex::MachineOptions headless() {
  vex::MachineOptions o;
  o.headless = true;
  return o;
}

// The state of a new game, made once.
const vex::GameState& start_state() {
  static const vex::GameState s = [] {
    vex::HeadlessMachine m(headless());
    auto g = std::make_unique<vex::Game>();
    g->m = &m;
    vex::new_game_setup(*g);
    return g->s;
  }();
  return s;
}

// The states files are made from: a new game's, and every 500th state of a few flights
// from their first frame on.
const std::vector<vex::GameState>& base_states() {
  static const std::vector<vex::GameState> bases = [] {
    std::vector<vex::GameState> out{start_state()};
    auto sample = [&](const std::string& name, const std::string& script) {
      bool flying = false;
      long n = 0;
      vex::test::fly_watching(name, script, [&](const vex::GameState& s) {
        if (s.shell.menu_active == 0 && s.timer.frame_count > 0) flying = true;
        if (flying && ++n % 500 == 0) out.push_back(s);
      });
    };
    sample("site keys", vex::test::kSiteKeysSaveLoadAndDemo);
    for (unsigned seed = 1; seed <= 3; ++seed)
      sample("random", vex::test::random_flight(seed, 200));
    return out;
  }();
  return bases;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> file;
  if (data[0] & 1) {
    file.assign(data + 1, data + size);
  } else {
    file.resize(vex::kGameFileBytes);
    uint8_t image[vex::kGameFileBytes];
    const std::vector<vex::GameState>& bases = base_states();
    vex::game_file_bytes(bases[(data[0] >> 1) % bases.size()], image);
    std::memcpy(file.data(), image, sizeof image);
    for (size_t i = 1; i + 3 <= size; i += 3) {
      const size_t at = (data[i] | data[i + 1] << 8) % sizeof(vex::GameState);
      file[at] = data[i + 2];
    }
  }
  auto g = std::make_unique<vex::Game>();
  g->s = start_state();
  g->s.aircraft.altitude = 12345;  // differs from any file made from the start state
  const vex::GameState before = g->s;
  if (!vex::load_game_bytes(g->s, file.data(), file.size())) {
    check(std::memcmp(&before, &g->s, sizeof before) == 0);
    return 0;
  }
  check(vex::state_in_range(g->s));
  vex::HeadlessMachine m(headless());
  m.throw_on_quit = true;
  g->m = &m;
  try {
    for (int frame = 0; frame < 2; ++frame) {
      g->s.shell.mission_complete = 0;  // the mission-complete picture waits for Enter
      vex::run_frame_steps(*g);
    }
  } catch (const vex::MachineQuit&) {}
  return 0;
}
