// The program entry: the machine layer's options, the machine, then the game.
#include <cstdio>
#include <memory>

#include "vex/platform/headless_machine.h"
#include "vex/platform/options.h"
#include "vex/platform/script.h"
#include "vex/platform/sdl_machine.h"
#include "vex/platform/wav_write.h"
#include "vex/shell/game.h"
#include "vex/shell/spine.h"
#include "vex/shell/trace.h"

namespace {
// The one game of the program, statically allocated.
vex::Game g_game;
vex::Script g_script;
vex::TraceSink g_trace;
vex::WavWriter g_wav;
}  // namespace

int main(int argc, char** argv) {
  vex::MachineOptions opts;
  switch (vex::parse_options(argc, argv, &opts)) {
    case vex::OptionsResult::Exit0:
      return 0;
    case vex::OptionsResult::Exit2:
      return 2;
    case vex::OptionsResult::Run:
      break;
  }
  vex::Script* script = nullptr;
  if (!opts.script_path.empty()) {
    std::string error;
    if (!vex::script_load(opts.script_path, &g_script, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    script = &g_script;
  }
  // Everything the command line names is checked before a window opens or the game starts.
  if (!opts.trace_path.empty() && !vex::trace_open(&g_trace, opts.trace_path)) {
    std::fprintf(stderr, "vex: cannot write the trace file '%s'\n", opts.trace_path.c_str());
    return 2;
  }
  if (!opts.wav_path.empty() && !g_wav.open(opts.wav_path)) {
    std::fprintf(stderr, "vex: cannot write the sound capture '%s': %s\n", opts.wav_path.c_str(),
                 g_wav.error().c_str());
    return 2;
  }
  std::unique_ptr<vex::Machine> machine;
  if (opts.headless) {
    machine = std::make_unique<vex::HeadlessMachine>(opts, script);
  } else {
    machine = vex::make_sdl_machine(opts, script);
    if (!machine) return 1;
  }
  if (g_trace.file) machine->trace = &g_trace;
  if (g_wav.is_open()) machine->capture_sound(&g_wav);
  g_game.m = machine.get();
  vex::game_main(g_game);
}
