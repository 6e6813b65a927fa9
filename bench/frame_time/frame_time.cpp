// The native side of the web page's frame-time benchmark (bench/web_bench.mjs): flies an
// input script headless as `vex --headless --script FILE` does, and prints the processor's
// wall time spent up to the end of each paced frame, one line per frame, in milliseconds,
// measured the way the page's test mode measures its own (after every wait of the game).
//
//   frame_time SCRIPT
#include <chrono>
#include <cstdio>
#include <vector>

#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/script.h"
#include "vex/shell/spine.h"

namespace {

vex::Game g_game;
vex::Script g_script;

class TimedMachine final : public vex::HeadlessMachine {
 public:
  using vex::HeadlessMachine::HeadlessMachine;
  void wait_us(uint64_t us) override {
    HeadlessMachine::wait_us(us);
    note();
  }
  void wait_until_us(uint64_t deadline_us) override {
    HeadlessMachine::wait_until_us(deadline_us);
    note();
  }
  void idle() override {
    HeadlessMachine::idle();
    note();
  }
  [[noreturn]] void quit(int status) override {
    for (double ms : frame_ms_) std::printf("%.4f\n", ms);
    HeadlessMachine::quit(status);
  }

 private:
  void note() {
    while (frame_ms_.size() < frames_paced())
      frame_ms_.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
              .count());
  }
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::vector<double> frame_ms_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame_time SCRIPT\n");
    return 2;
  }
  std::string error;
  if (!vex::script_load(argv[1], &g_script, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  vex::MachineOptions opts;
  opts.headless = true;
  opts.script_path = argv[1];
  TimedMachine machine(opts, &g_script);
  g_game.m = &machine;
  vex::game_main(g_game);
}
