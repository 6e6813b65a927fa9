/*
 * Works out from the running program's location, the environment and the password database where
 * game files live, each lookup giving an empty string on failure, and can make the player's folder
 * the working directory.
 */
#include "vex/platform/machine/game_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vex {

namespace fs = std::filesystem;

#ifndef VEX_DATA_FROM_BIN
#define VEX_DATA_FROM_BIN "../share/games/vex"
#endif

std::string program_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? "" : exe.parent_path().string();
}

std::string installed_data_dir(const std::string& dir) {
  if (dir.empty()) return "";
  std::error_code ec;
  // With the default suffix, /usr/games gives /usr/share/games/vex. The weak form accepts a path
  // that does not exist, leaving the directory test to decide.
  const fs::path data = fs::weakly_canonical(fs::path(dir) / VEX_DATA_FROM_BIN, ec);
  if (ec || !fs::is_directory(data, ec)) return "";
  return data.string();
}

std::string player_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/vex";
  const char* home = std::getenv("HOME");
  std::string h = home && *home ? home : "";
  if (h.empty()) {
    // Without a usable HOME, the user's password entry supplies the folder.
    const passwd* pw = ::getpwuid(::getuid());
    if (pw && pw->pw_dir) h = pw->pw_dir;
  }
  return h.empty() ? "" : h + "/.local/share/vex";
}

bool player_start(const MachineOptions& o) {
  return !o.headless && o.script_path.empty() && o.trace_path.empty() && o.objects_path.empty() &&
         o.wav_path.empty();
}

bool enter_player_data_dir(std::string* error) {
  const std::string dir = player_data_dir();
  if (dir.empty()) {
    *error = "no home folder to keep the saved games in";
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // An existing folder is no error above, so later starts also get here; relative paths then
  // resolve inside it, process-wide.
  if (!ec) fs::current_path(dir, ec);
  if (ec) {
    *error = "cannot use the game directory '" + dir + "': " + ec.message();
    return false;
  }
  return true;
}

}  // namespace vex
