// The script language: key names, numbers and commands, checked line by line. Nothing here
// touches the machine, so the parser can be tested and fuzzed on its own.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "vex/platform/machine/script.h"

namespace vex {

namespace {

// code is the set-1 make code without any prefix; extended tells apart keys that share it, as KP8
// and UP both have 0x48.
struct NamedKey {
  const char* name;
  uint8_t code;
  bool extended;
};

// Keys by their keycaps, as set-1 make codes.
constexpr NamedKey kKeys[] = {
    {"ESC", 0x01, false},        {"1", 0x02, false},         {"2", 0x03, false},
    {"3", 0x04, false},          {"4", 0x05, false},         {"5", 0x06, false},
    {"6", 0x07, false},          {"7", 0x08, false},         {"8", 0x09, false},
    {"9", 0x0A, false},          {"0", 0x0B, false},         {"MINUS", 0x0C, false},
    {"EQUALS", 0x0D, false},     {"BACKSPACE", 0x0E, false}, {"TAB", 0x0F, false},
    {"Q", 0x10, false},          {"W", 0x11, false},         {"E", 0x12, false},
    {"R", 0x13, false},          {"T", 0x14, false},         {"Y", 0x15, false},
    {"U", 0x16, false},          {"I", 0x17, false},         {"O", 0x18, false},
    {"P", 0x19, false},          {"ENTER", 0x1C, false},     {"CTRL", 0x1D, false},
    {"A", 0x1E, false},          {"S", 0x1F, false},         {"D", 0x20, false},
    {"F", 0x21, false},          {"G", 0x22, false},         {"H", 0x23, false},
    {"J", 0x24, false},          {"K", 0x25, false},         {"L", 0x26, false},
    {"APOSTROPHE", 0x28, false}, {"LSHIFT", 0x2A, false},    {"Z", 0x2C, false},
    {"X", 0x2D, false},          {"C", 0x2E, false},         {"V", 0x2F, false},
    {"B", 0x30, false},          {"N", 0x31, false},         {"M", 0x32, false},
    {"COMMA", 0x33, false},      {"PERIOD", 0x34, false},    {"SLASH", 0x35, false},
    {"RSHIFT", 0x36, false},     {"ALT", 0x38, false},       {"SPACE", 0x39, false},
    {"F1", 0x3B, false},         {"F2", 0x3C, false},        {"F3", 0x3D, false},
    {"F4", 0x3E, false},         {"F5", 0x3F, false},        {"F6", 0x40, false},
    {"F7", 0x41, false},         {"F8", 0x42, false},        {"F9", 0x43, false},
    {"F10", 0x44, false},        {"KP7", 0x47, false},       {"KP8", 0x48, false},
    {"KP9", 0x49, false},        {"KPMINUS", 0x4A, false},   {"KP4", 0x4B, false},
    {"KP5", 0x4C, false},        {"KP6", 0x4D, false},       {"KPPLUS", 0x4E, false},
    {"KP1", 0x4F, false},        {"KP2", 0x50, false},       {"KP3", 0x51, false},
    {"KP0", 0x52, false},        {"UP", 0x48, true},         {"DOWN", 0x50, true},
    {"LEFT", 0x4B, true},        {"RIGHT", 0x4D, true},      {"INS", 0x52, true},
};

// A number as scripts write it: decimal digits, or "0x" and hex digits (a leading zero does
// not make it octal).
bool parse_number(const std::string& s, uint64_t max, uint64_t* out) {
  size_t i = 0;
  int base = 10;
  // A bare "0x" is too short for this branch and fails below at the 'x'. The capital X matters
  // because script_key upper-cases its names before a code is read.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    i = 2;
  }
  if (i >= s.size()) return false;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && std::isxdigit(c)) {
      d = std::tolower(c) - 'a' + 10;
    } else {
      return false;
    }
    v = v * base + d;
    // Checked after each digit, so v is at most max before the next multiplication and a long run
    // of digits cannot wrap round. With the largest limit used here, 1000000000, the product stays
    // far below 64 bits.
    if (v > max) return false;
  }
  *out = v;
  return true;
}

// Blanks between words: spaces and tabs (and the rarer vertical tab and form feed).
bool blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// The length of the UTF-8 sequence that starts at s[i], or 0 when it is not valid UTF-8
// (a stray continuation byte, a truncated or overlong sequence, a surrogate, past U+10FFFF).
size_t utf8_length(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
  // none of them may start a sequence.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (d & 0x3F);
  }
  // The lead byte alone does not settle these: E0 80 80 decodes to 0, ED A0 80 to the surrogate
  // 0xD800 and F4 90 80 80 to 0x110000, and all three are refused.
  if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && cp < 0x10000) ||
      cp > 0x10FFFF)
    return 0;
  return n;
}

}  // namespace

// Walks the text by whole UTF-8 sequences, so the cut never splits a character. An escape counts
// as one of the 60 although it prints as four, and a text of exactly 60 gets no dots because the
// loop ends first.
std::string script_quote(std::string_view text) {
  constexpr size_t kMaxChars = 60;
  std::string out;
  size_t chars = 0, i = 0;
  while (i < text.size()) {
    if (chars == kMaxChars) {
      out += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = utf8_length(text, i);
    if (n == 0 || c < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      // Only the offending byte is skipped, so valid text right after it is still shown as it is.
      i += 1;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
    ++chars;
  }
  return out;
}

// Tries the named keys first, then the raw form: "sc:0x2a" becomes "SC:0X2A" and gives code 42.
// The raw form always yields a non-extended key, so extended ones are reachable by name only. out
// is left alone on failure.
bool script_key(const std::string& given, ScriptKey* out) {
  // Key names are the keycaps; "a" is taken for "A" as a keyboard would.
  std::string name = given;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const NamedKey& k : kKeys) {
    if (name == k.name) {
      *out = {k.code, k.extended};
      return true;
    }
  }
  if (name.size() > 3 && name.compare(0, 3, "SC:") == 0) {
    uint64_t v = 0;
    // Make codes use seven bits; the set-1 release code is the same value with the top bit set, so
    // anything above 0x7F is refused, as is zero.
    if (!parse_number(name.substr(3), 0x7F, &v) || v == 0) return false;
    *out = {static_cast<uint8_t>(v), false};
    return true;
  }
  return false;
}

// Splits the text into lines, cuts each into words and turns the first word into a command,
// stopping at the first error. The script is built in a local and moved to out only at the end, so
// out is unchanged on failure. An empty text is a valid script with no commands.
bool script_parse(const std::string& path, const std::string& text, Script* out,
                  std::string* error) {
  Script s;
  std::string_view rest(text);
  // A script saved by an editor that marks UTF-8 files starts with a byte-order mark.
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  int line_no = 0;
  auto fail = [&](const std::string& reason) {
    *error = path + ":" + std::to_string(line_no) + ": " + reason;
    return false;
  };
  auto quoted = [](const std::string& word) { return "'" + script_quote(word) + "'"; };
  while (!rest.empty()) {
    // CR, LF and CR LF all end a line, whatever system the script was written on.
    const size_t end = rest.find_first_of("\r\n");
    std::string_view raw = rest.substr(0, end);
    if (end == std::string_view::npos) {
      rest = {};
    } else {
      // CR LF must go as one ending, otherwise it would count as two lines and the line numbers in
      // messages would be wrong.
      const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
      rest.remove_prefix(end + (crlf ? 2 : 1));
    }
    ++line_no;
    // Comes before the comment is cut off, so a NUL inside a comment is refused too.
    if (raw.find('\0') != std::string_view::npos) return fail("NUL byte");
    // The cut is made wherever the '#' stands, even inside a word, so a file name cannot hold one.
    const size_t hash = raw.find('#');
    if (hash != std::string_view::npos) raw = raw.substr(0, hash);
    const std::vector<std::string> w = split_words(raw);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    ScriptCommand c;
    c.line = line_no;
    if (cmd == "down" || cmd == "up" || cmd == "tap") {
      if (w.size() < 2) return fail("'" + cmd + "' needs at least one key");
      for (size_t i = 1; i < w.size(); ++i) {
        ScriptKey k;
        if (!script_key(w[i], &k)) return fail("unknown key " + quoted(w[i]));
        c.keys.push_back(k);
      }
      if (cmd == "tap") {
        // One tap becomes four commands, Down, Wait, Up, Wait, so script_advance needs no tap of
        // its own. The second wait separates it from the next command; keys are released in the
        // order they were pressed.
        ScriptCommand press = c, release = c, pause;
        press.op = ScriptOp::Down;
        release.op = ScriptOp::Up;
        pause.op = ScriptOp::Wait;
        pause.amount = 200000;
        pause.line = line_no;
        s.commands.push_back(press);
        s.commands.push_back(pause);
        s.commands.push_back(release);
        s.commands.push_back(pause);
        continue;
      }
      c.op = cmd == "down" ? ScriptOp::Down : ScriptOp::Up;
    } else if (cmd == "wait" || cmd == "frames") {
      if (w.size() != 2) return fail("'" + cmd + "' takes one number");
      uint64_t v = 0;
      if (!parse_number(w[1], 1000000000ull, &v)) return fail("bad number " + quoted(w[1]));
      c.op = cmd == "wait" ? ScriptOp::Wait : ScriptOp::Frames;
      // Wait amounts are kept in microseconds, so 'wait 5' stores 5000; the limit above keeps the
      // product at 10^12 or less.
      c.amount = cmd == "wait" ? v * 1000 : v;
    } else if (cmd == "screenshot") {
      if (w.size() != 2) return fail("'screenshot' takes one file name");
      c.op = ScriptOp::Screenshot;
      c.file = w[1];
    } else if (cmd == "stick") {
      if (w.size() == 2 && w[1] == "none") {
        c.op = ScriptOp::StickNone;
      } else {
        if (w.size() != 3) return fail("'stick' takes X and Y (0 to 254) or 'none'");
        // 254 is the limit because 255 is what a detached stick reads.
        uint64_t x = 0, y = 0;
        if (!parse_number(w[1], 254, &x)) return fail("bad stick count " + quoted(w[1]));
        if (!parse_number(w[2], 254, &y)) return fail("bad stick count " + quoted(w[2]));
        c.op = ScriptOp::Stick;
        c.stick_x = static_cast<uint8_t>(x);
        c.stick_y = static_cast<uint8_t>(y);
      }
    } else if (cmd == "button") {
      if (w.size() != 3 || (w[1] != "1" && w[1] != "2") || (w[2] != "down" && w[2] != "up"))
        return fail("'button' takes 1 or 2, then 'down' or 'up'");
      c.op = ScriptOp::Button;
      c.amount = w[1] == "1" ? 1 : 2;
      c.button_down = w[2] == "down";
    } else if (cmd == "quit") {
      if (w.size() != 1) return fail("'quit' takes no arguments");
      c.op = ScriptOp::Quit;
    } else {
      return fail("unknown command " + quoted(cmd));
    }
    s.commands.push_back(c);
  }
  *out = std::move(s);
  return true;
}

}  // namespace vex
