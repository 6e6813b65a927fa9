// Fuzz target: the input-script parser on any bytes. Whatever it is given, it either gives
// commands that are all well formed or one error that names the file and the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vex/platform/machine/script.h"

namespace {

constexpr uint64_t kMaxWaitUs = 1000000000ull * 1000;

void check(bool ok) {
  if (!ok) std::abort();
}

// The extended keys of the script language: the cursor keys and Insert.
bool extended_code(uint8_t c) {
  return c == 0x48 || c == 0x50 || c == 0x4B || c == 0x4D || c == 0x52;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  vex::Script s;
  std::string error;
  if (!vex::script_parse("f.txt", text, &s, &error)) {
    // "f.txt:LINE: reason", LINE a positive number, the reason one line of printable text.
    check(error.rfind("f.txt:", 0) == 0);
    size_t i = 6;
    check(i < error.size() && error[i] >= '1' && error[i] <= '9');
    while (i < error.size() && error[i] >= '0' && error[i] <= '9') ++i;
    check(error.compare(i, 2, ": ") == 0);
    for (const char c : error) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    // At most 60 quoted characters, each at most four bytes (an escape or UTF-8).
    check(error.size() < 300);
    return 0;
  }
  int last_line = 0;
  for (const vex::ScriptCommand& c : s.commands) {
    check(c.line > 0 && c.line >= last_line);
    last_line = c.line;
    switch (c.op) {
      case vex::ScriptOp::Down:
      case vex::ScriptOp::Up:
        check(!c.keys.empty());
        for (const vex::ScriptKey& k : c.keys) {
          check(k.code >= 1 && k.code <= 0x7F);
          check(!k.extended || extended_code(k.code));
        }
        break;
      case vex::ScriptOp::Wait:
        check(c.amount <= kMaxWaitUs && c.amount % 1000 == 0);
        break;
      case vex::ScriptOp::Frames:
        check(c.amount <= 1000000000ull);
        break;
      case vex::ScriptOp::Screenshot:
        check(!c.file.empty() && c.file.find_first_of(" \t\r\n") == std::string::npos);
        check(c.file.find('\0') == std::string::npos);
        break;
      case vex::ScriptOp::Stick:
        check(c.stick_x <= 254 && c.stick_y <= 254);
        break;
      case vex::ScriptOp::Button:
        check(c.amount == 1 || c.amount == 2);
        break;
      case vex::ScriptOp::StickNone:
      case vex::ScriptOp::Quit:
        break;
    }
  }
  return 0;
}
