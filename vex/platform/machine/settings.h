// The player's settings: a small INI file, ${XDG_CONFIG_HOME:-~/.config}/vex/vex.ini, read
// with inih, that sets what a player would otherwise give on the command line every time.
//
//   [window]   scale = 1..16, width = N, height = N (the window's last size, written by the
//              window; both given win over scale), fullscreen = yes|no
//   [sound]    volume = 0..100, mute = yes|no
//   [display]  adapter = cga|ega
//   [keys]     HOST = GAME: the host key HOST reaches the game as GAME (names as in scripts)
//
// The command line wins over the file (the file is read first, the options over it). A file
// that cannot be read, or a line that is not a setting or has a bad value, costs one warning
// line naming the file and the line, and that setting keeps its default: never a refusal to
// start. Headless runs never read or write it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/usb_keys.h"

namespace vex {

// A settings file larger than this is not read (it is no hand-written settings file).
constexpr size_t kSettingsMaxBytes = 64 * 1024;

// The settings file of this user: $XDG_CONFIG_HOME/vex/vex.ini, else ~/.config/vex/vex.ini
// (an empty or relative XDG_CONFIG_HOME counts as unset). Empty when no home is known.
std::string settings_path();

// Applies the settings in `text` (read from `path`, which the warnings name) to `opts`.
// Each warning is one line, without the program's name or a newline.
void apply_settings_text(const std::string& path, const std::string& text, MachineOptions* opts,
                         std::vector<std::string>* warnings);
// Reads the file and applies it. A missing file is no fault: it changes nothing, silently.
void apply_settings_file(const std::string& path, MachineOptions* opts,
                         std::vector<std::string>* warnings);

// The defaults for a window's run: the player's file applied, and settings_path set so the
// window writes its changes back there. The command line is then parsed over these.
MachineOptions player_settings(std::vector<std::string>* warnings);

// One change to write back: `key` in `[section]` set to `value`.
struct SettingChange {
  std::string section, key, value;
};

// The text of a settings file with the changes made: a key's last line in its section is
// replaced, a missing key goes at the end of its section, a missing section at the end.
// Every other line (comments, other keys, even lines that are no setting) stays as it was.
std::string settings_with_changes(const std::string& text,
                                  const std::vector<SettingChange>& changes);
// Writes the changes into the file at `path` (creating it and its folder when missing):
// into a new file beside it that then takes the old one's place, so a failure leaves the
// old file whole. False with the reason in `error`.
bool write_settings(const std::string& path, const std::vector<SettingChange>& changes,
                    std::string* error);

// The key the game gets for a host key: the player's mapping, else the key itself.
Set1Key remap_key(const std::vector<KeyRemap>& map, Set1Key key);

}  // namespace vex
