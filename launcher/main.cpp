// The launcher program: its options, the machine, the search, and the start of the game in
// the launcher's place.
//
//   launcher [--headless] [--script FILE] [--adapter cga|ega] [--scale N] [--fullscreen]
//            [--drive DIR]... [GAME OPTIONS...] [-- GAME OPTIONS...]
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "vex/platform/machine/game_dirs.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/script.h"
#include "vex/platform/machine/sdl_machine.h"
#include "vex/platform/machine/settings.h"

namespace {

#ifndef VEX_VERSION
#define VEX_VERSION "0.1.0"
#endif

// The game starts at once on a modern machine; the title stays up about as long as the game
// took to load from its disk, unless a key is pressed.
constexpr uint64_t kTitleHoldUs = 1500000;
// The title hold is cut into steps of this length, so a key press is noticed between two of them:
// 1,500,000 / 10,000 makes about 150 looks at the key count.
constexpr uint64_t kTitlePollUs = 10000;

const char* kUsage =
    "usage: launcher [--headless] [--script FILE] [--adapter cga|ega] [--scale N]\n"
    "                [--fullscreen] [--drive DIR]... [GAME OPTIONS] [-- GAME OPTIONS]\n"
    "\n"
    "Shows the title, finds the game program 'vex' in the current directory, else on the\n"
    "drives (by default one: the launcher's own folder; the last drive is searched first),\n"
    "else asks for the game disk and looks in all those places again at each key; then it\n"
    "starts the game.\n"
    "\n"
    "  --headless, --adapter, --scale, --fullscreen  as for vex; passed on to the game\n"
    "  --script FILE   the launcher's own keyboard input (see vex --help)\n"
    "  --drive DIR     a directory standing for the next drive (A, B, ...)\n"
    "  --help, --version\n"
    "Every other argument, and everything after '--', goes to the game unchanged.\n";

// Options that both programs understand land twice: in machine for the launcher's own screen and
// in game_args for the game.
struct Options {
  vex::MachineOptions machine;
  std::vector<std::string> drives;
  std::vector<std::string> game_args;
};

enum class Parsed { Run, Exit0, Exit2 };

// Goes through the arguments once, left to right, and stops at the first help, version or faulty
// option, so after Exit0 or Exit2 the options in o may be only partly filled.
Parsed parse(int argc, char** argv, Options* o) {
  auto bad = [](const std::string& what) {
    std::fprintf(stderr, "launcher: %s (try 'launcher --help')\n", what.c_str());
    return Parsed::Exit2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read it again.
    // An empty argument counts as missing, but one with leading dashes is taken: '--script
    // --headless' names a file called '--headless'.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc || !*argv[i + 1]) return false;
      *out = argv[++i];
      return true;
    };
    if (a == "--") {
      // Runs i up to argc, which ends the outer loop as well; the '--' itself is not passed on.
      for (++i; i < argc; ++i) o->game_args.push_back(argv[i]);
    } else if (a == "--help") {
      std::fputs(kUsage, stdout);
      return Parsed::Exit0;
    } else if (a == "--version") {
      std::printf("launcher %s\n", VEX_VERSION);
      return Parsed::Exit0;
    } else if (a == "--headless" || a == "--fullscreen") {
      (a == "--headless" ? o->machine.headless : o->machine.fullscreen) = true;
      o->game_args.push_back(a);
    } else if (a == "--script") {
      if (!value(&o->machine.script_path)) return bad("option '--script' needs a file name");
    } else if (a == "--drive") {
      std::string d;
      if (!value(&d)) return bad("option '--drive' needs a directory");
      // find_game computes the last letter as 'A' + size - 1, so 26 drives end at 'Z' and one more
      // would run past the alphabet.
      if (o->drives.size() == 26) return bad("more drives than letters");
      o->drives.push_back(d);
    } else if (a == "--adapter") {
      std::string v;
      if (!value(&v) || (v != "cga" && v != "ega"))
        return bad("option '--adapter' needs 'cga' or 'ega'");
      o->machine.ega = v == "ega";
      o->game_args.insert(o->game_args.end(), {a, v});
    } else if (a == "--scale") {
      std::string v;
      char* end = nullptr;
      errno = 0;
      const long n = value(&v) ? std::strtol(v.c_str(), &end, 10) : 0;
      // A missing value leaves end null. For '12x' end stops at the 'x', and a number too big for
      // long sets errno; all three are refused.
      if (errno || !end || *end || n < 1 || n > 16) return bad("bad scale (1 to 16)");
      o->machine.scale = static_cast<int>(n);
      o->game_args.insert(o->game_args.end(), {a, v});
    } else {
      o->game_args.push_back(a);  // the game's own: it checks them itself
    }
  }
  return Parsed::Run;
}

// The folder the launcher was started from.
std::string own_directory(const char* argv0) {
  // With an error_code a failed read is reported, not thrown, and argv[0] then serves:
  // 'build/launcher' gives 'build', a bare 'launcher' gives '.'.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path().string();
  const std::filesystem::path p(argv0 ? argv0 : "");
  return p.has_parent_path() ? p.parent_path().string() : ".";
}

void hold_title(launcher::Launcher& l, vex::Machine& m) {
  // A press left over from the prompt loop in find_game ends the hold at once.
  const uint64_t until = m.now_us() + kTitleHoldUs;
  while (m.now_us() < until && l.keys_waiting == 0) m.wait_us(kTitlePollUs);
  l.keys_waiting = 0;
}

// At namespace scope these outlive the machine, which is handed pointers to both, and the two
// pictures' 32,768 bytes stay off the stack.
launcher::Launcher g_launcher;
vex::Script g_script;

}  // namespace

int main(int argc, char** argv) {
  Options o;
  switch (parse(argc, argv, &o)) {
    case Parsed::Exit0:
      return 0;
    case Parsed::Exit2:
      return 2;
    case Parsed::Run:
      break;
  }
  if (!o.machine.headless) {
    // A window's run: the player's settings under the command line (the game reads the
    // file again itself and says what is wrong with it). Only the game writes it back.
    std::vector<std::string> unsaid;
    Options with;
    with.machine = vex::player_settings(&unsaid);
    with.machine.settings_path.clear();
    parse(argc, argv, &with);
    o = with;
  }
  vex::Script* script = nullptr;
  if (!o.machine.script_path.empty()) {
    std::string error;
    if (!vex::script_load(o.machine.script_path, &g_script, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    script = &g_script;
  }
  launcher::Launcher& l = g_launcher;
  l.home_dir = own_directory(argv[0]);
  l.drives = o.drives.empty() ? std::vector<std::string>{l.home_dir} : o.drives;
  // Installed, the pictures are in the game's data folder, not beside the programs.
  const std::string data_dir = vex::installed_data_dir(l.home_dir);
  if (!data_dir.empty()) l.home_dir = data_dir;

  std::unique_ptr<vex::Machine> machine;
  if (o.machine.headless) {
    machine = std::make_unique<vex::HeadlessMachine>(o.machine, script);
  } else {
    machine = vex::make_sdl_machine(o.machine, script);
    if (!machine) return 1;
  }
  launcher::launcher_start(l, *machine);
  const std::string game = launcher::find_game(l, *machine);
  hold_title(l, *machine);

  // The launcher gives everything it holds to the game: the window and the sound device
  // close, and the game takes over the process.
  machine.reset();
  std::vector<char*> args;
  args.push_back(const_cast<char*>(game.c_str()));
  for (std::string& a : o.game_args) args.push_back(a.data());
  args.push_back(nullptr);
  ::execv(game.c_str(), args.data());
  std::fprintf(stderr, "launcher: cannot start the game '%s': %s\n",
               vex::script_quote(game).c_str(), std::strerror(errno));
  return 1;
}
