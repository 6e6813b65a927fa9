// Input scripts: reading the file, and running its commands on the machine's clock.
#include "vex/platform/machine/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/output_file.h"

namespace vex {

bool script_load(const std::string& path, Script* out, std::string* error) {
  const std::string name = "'" + script_quote(path) + "'";
  // Non-blocking, so that a FIFO named as the script is refused instead of waiting for a
  // writer; only a regular file gets past the check below anyway.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = "vex: cannot read the script " + name + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  std::string text;
  const char* refusal = nullptr;
  if (fstat(fd, &st) != 0) {
    refusal = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    refusal = "it is a directory";
  } else if (!S_ISREG(st.st_mode)) {
    refusal = "it is not a regular file";
  } else if (st.st_size > static_cast<off_t>(kScriptMaxBytes)) {
    refusal = "it is larger than 1 MiB";
  } else {
    // The file may grow while it is read: never take more than the limit and one byte.
    text.resize(kScriptMaxBytes + 1);
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        refusal = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
    if (!refusal && got > kScriptMaxBytes) refusal = "it is larger than 1 MiB";
  }
  close(fd);
  if (refusal) {
    *error = "vex: cannot read the script " + name + ": " + refusal;
    return false;
  }
  return script_parse(path, text, out, error);
}

bool script_check_outputs(const Script& s, const std::string& path, std::string* error) {
  const FileId script = file_id(path);
  for (const ScriptCommand& c : s.commands) {
    if (c.op != ScriptOp::Screenshot || !same_file(script, c.file)) continue;
    *error = path + ":" + std::to_string(c.line) + ": screenshot '" + script_quote(c.file) +
             "' is the script itself";
    return false;
  }
  return true;
}

bool script_advance(Script& s, Machine& m) {
  while (s.next < s.commands.size()) {
    const ScriptCommand& c = s.commands[s.next];
    switch (c.op) {
      case ScriptOp::Down:
      case ScriptOp::Up:
        for (const ScriptKey& k : c.keys) m.script_key(k.code, k.extended, c.op == ScriptOp::Down);
        break;
      case ScriptOp::Wait:
        if (!s.waiting) {
          s.waiting = true;
          s.until = m.now_us() + c.amount;
        }
        if (m.now_us() < s.until) return true;
        break;
      case ScriptOp::Frames:
        if (!s.waiting) {
          s.waiting = true;
          s.counting_frames = true;
          s.until = m.frames_paced() + c.amount;
        }
        if (m.frames_paced() < s.until) return true;
        break;
      case ScriptOp::Screenshot:
        // A failure is reported by the writer and ends the run with status 4.
        m.write_screenshot(c.file);
        break;
      case ScriptOp::Stick:
        m.set_stick(c.stick_x, c.stick_y);
        break;
      case ScriptOp::StickNone:
        m.detach_stick();
        break;
      case ScriptOp::Button:
        m.set_stick_button(static_cast<int>(c.amount), c.button_down);
        break;
      case ScriptOp::Quit:
        ++s.next;
        m.quit(0);
    }
    s.waiting = false;
    s.counting_frames = false;
    ++s.next;
  }
  return false;
}

}  // namespace vex
