// The program entry: the machine layer's options, the machine, then the game.
#include <cstdio>
#include <memory>

#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/options.h"
#include "vex/platform/machine/script.h"
#include "vex/platform/machine/sdl_machine.h"
#include "vex/shell/spine.h"
#include "vex/shell/trace.h"

namespace {
// The one game of the program, statically allocated.
vex::Game g_game;
vex::Script g_script;
vex::TraceSink g_trace;
vex::TraceSink g_objects;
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
  if (!opts.trace_path.empty() &&
      !vex::trace_open(&g_trace, opts.trace_path, vex::trace_header())) {
    std::fprintf(stderr, "vex: cannot write the trace file '%s'\n", opts.trace_path.c_str());
    return 2;
  }
  if (!opts.objects_path.empty() &&
      !vex::trace_open(&g_objects, opts.objects_path, vex::objects_header())) {
    std::fprintf(stderr, "vex: cannot write the world trace file '%s'\n",
                 opts.objects_path.c_str());
    return 2;
  }
  std::unique_ptr<vex::Machine> machine;
  if (opts.headless) {
    machine = std::make_unique<vex::HeadlessMachine>(opts, script);
  } else {
    machine = vex::make_sdl_machine(opts, script);
    if (!machine) return 1;
  }
  if (g_trace.file) g_game.trace = &g_trace;
  if (g_objects.file) g_game.objects = &g_objects;
  g_game.m = machine.get();
  vex::game_main(g_game);
}
