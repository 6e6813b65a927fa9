// Input scripts: keyboard input for automated runs, one command per line.
//
//   down KEY...      press the keys, in the order given
//   up KEY...        release them
//   tap KEY...       press them, wait 200 ms, release them, wait 200 ms
//   wait MS          let MS milliseconds pass
//   frames N         let N game frames end (counted where the frame is paced)
//   screenshot FILE  write the screen (".png": a PNG; anything else: raw screen memory)
//   quit             end the program at once
//   stick X Y        the game port's stick one at the one-shot counts X, Y (0..254)
//   stick none       detach the stick (every axis reads 255)
//   button 1|2 down|up  press or release a button of stick one
//
// The whole script is checked before the game starts; errors read "FILE:LINE: reason".
// Only a regular file of at most 1 MiB is read; CR, LF and CR LF all end a line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

class Machine;

// One key as the machine sends it: set-1 make code, extended keys with the 0xE0 prefix.
struct ScriptKey {
  uint8_t code = 0;
  bool extended = false;
};

enum class ScriptOp : uint8_t {
  Down,
  Up,
  Wait,
  Frames,
  Screenshot,
  Quit,
  Stick,
  StickNone,
  Button
};

struct ScriptCommand {
  ScriptOp op = ScriptOp::Wait;
  std::vector<ScriptKey> keys;       // Down / Up
  uint64_t amount = 0;               // Wait: microseconds; Frames: count; Button: 1 or 2
  uint8_t stick_x = 0, stick_y = 0;  // Stick
  bool button_down = false;          // Button
  std::string file;                  // Screenshot
  int line = 0;
};

struct Script {
  std::vector<ScriptCommand> commands;
  size_t next = 0;               // next command to run
  bool waiting = false;          // the command at `next` has started and is waiting
  uint64_t until = 0;            // Wait: machine time; Frames: frames_paced count
  bool counting_frames = false;  // the waiting command is a Frames command
};

// Looks up a key name of the script language ("A", "F1", "UP", "SC:0x2A", ...).
bool script_key(const std::string& name, ScriptKey* out);

constexpr size_t kScriptMaxBytes = 1 << 20;

// Parses and checks a whole script. On failure returns false and sets `error` to
// "FILE:LINE: reason" (a NUL byte anywhere in a line is an error at that line).
bool script_parse(const std::string& path, const std::string& text, Script* out,
                  std::string* error);
// Reads and parses the script file: a directory, a device, a FIFO or a file over 1 MiB is
// refused with one line in `error`.
bool script_load(const std::string& path, Script* out, std::string* error);
// Refuses a script whose screenshot would overwrite the script file itself.
bool script_check_outputs(const Script& s, const std::string& path, std::string* error);

// Text from a script as messages quote it: at most about 60 characters, control bytes and
// bytes that are not UTF-8 shown as "\x1b", so a message never carries raw terminal codes.
std::string script_quote(std::string_view text);

// Runs every command that is due at the machine's present time. Returns false once the
// script is used up.
bool script_advance(Script& s, Machine& m);

}  // namespace vex
