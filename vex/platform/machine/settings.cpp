#include "vex/platform/machine/settings.h"

#include <ini.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/screen_fit.h"
#include "vex/platform/machine/script.h"

namespace vex {

namespace {

// The longest line inih is handed (its buffer holds 200 bytes with the newline and the end).
constexpr size_t kIniLineMax = 198;

// The largest window size a settings file may ask for, each way.
constexpr int kWindowSizeMax = 16384;

std::string home_dir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool parse_bool(const std::string& v, bool* out) {
  const std::string s = lower(v);
  if (s == "yes" || s == "true" || s == "on" || s == "1") {
    *out = true;
  } else if (s == "no" || s == "false" || s == "off" || s == "0") {
    *out = false;
  } else {
    return false;
  }
  return true;
}

bool parse_int(const std::string& v, long lo, long hi, int* out) {
  if (v.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  if (errno || *end || n < lo || n > hi) return false;
  *out = static_cast<int>(n);
  return true;
}

// The reading of one file: the lines are handed to inih one at a time, so each setting it
// reports is known by its line.
struct Reading {
  const std::string* path = nullptr;
  const std::string* text = nullptr;
  size_t pos = 0;
  int line = 0;
  MachineOptions* opts = nullptr;
  std::vector<std::pair<int, std::string>> said;  // by line, put in order at the end
  int width = 0, height = 0;
  int width_line = 0, height_line = 0;

  void warn(int at, const std::string& what) {
    said.emplace_back(
        at, script_quote(*path) + ":" + std::to_string(at) + ": " + what + "; using the default");
  }
  void warn_line(const std::string& what) { warn(line, what); }
};

// inih's line reader over the text in memory. A line too long for inih, or one holding a
// NUL byte, is warned about here and handed on as a blank line.
char* read_line(char* buf, int size, void* stream) {
  auto* r = static_cast<Reading*>(stream);
  const std::string& t = *r->text;
  if (r->pos >= t.size()) return nullptr;
  size_t end = t.find('\n', r->pos);
  const size_t next = end == std::string::npos ? t.size() : end + 1;
  if (end == std::string::npos) end = t.size();
  std::string line = t.substr(r->pos, end - r->pos);
  r->pos = next;
  ++r->line;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.find('\0') != std::string::npos) {
    r->warn_line("a NUL byte in the line");
    line.clear();
  } else if (line.size() > kIniLineMax || line.size() + 2 > static_cast<size_t>(size)) {
    r->warn_line("line longer than " + std::to_string(kIniLineMax) + " characters");
    line.clear();
  }
  std::memcpy(buf, line.data(), line.size());
  buf[line.size()] = '\n';
  buf[line.size() + 1] = '\0';
  return buf;
}

// Values quoted in warnings: at most 40 characters, control bytes escaped.
std::string quoted(const std::string& v) { return "'" + script_quote(v.substr(0, 40)) + "'"; }

int on_setting(void* user, const char* section_c, const char* name_c, const char* value_c) {
  auto* r = static_cast<Reading*>(user);
  MachineOptions* o = r->opts;
  const std::string section = lower(section_c), name = lower(name_c), value = value_c;
  const std::string bad = "bad " + name + " " + quoted(value);
  if (section == "keys") {
    ScriptKey host, game;
    if (!script_key(upper(name_c), &host)) {
      r->warn_line("unknown host key " + quoted(name_c));
    } else if (!script_key(upper(value), &game)) {
      r->warn_line("unknown game key " + quoted(value));
    } else {
      auto same = [&](const KeyRemap& k) {
        return k.host.code == host.code && k.host.extended == host.extended;
      };
      o->key_map.erase(std::remove_if(o->key_map.begin(), o->key_map.end(), same),
                       o->key_map.end());
      o->key_map.push_back({host, game});
    }
    return 1;
  }
  bool b = false;
  int n = 0;
  if (section == "window" && name == "scale") {
    if (parse_int(value, 1, 16, &n)) {
      o->scale = n;
    } else {
      r->warn_line(bad + " (1 to 16)");
    }
  } else if (section == "window" && (name == "width" || name == "height")) {
    const bool w = name == "width";
    if (parse_int(value, w ? kWindowUnitW : kWindowUnitH, kWindowSizeMax, &n)) {
      (w ? r->width : r->height) = n;
      (w ? r->width_line : r->height_line) = r->line;
    } else {
      r->warn_line(bad + " (" + std::to_string(w ? kWindowUnitW : kWindowUnitH) + " to " +
                   std::to_string(kWindowSizeMax) + ")");
    }
  } else if (section == "window" && name == "fullscreen") {
    if (parse_bool(value, &b)) {
      o->fullscreen = b;
    } else {
      r->warn_line(bad + " (yes or no)");
    }
  } else if (section == "sound" && name == "volume") {
    if (parse_int(value, 0, 100, &n)) {
      o->volume = n;
    } else {
      r->warn_line(bad + " (0 to 100)");
    }
  } else if (section == "sound" && name == "mute") {
    if (parse_bool(value, &b)) {
      o->mute = b;
    } else {
      r->warn_line(bad + " (yes or no)");
    }
  } else if (section == "display" && name == "adapter") {
    if (lower(value) == "cga" || lower(value) == "ega") {
      o->ega = lower(value) == "ega";
    } else {
      r->warn_line(bad + " (cga or ega)");
    }
  } else {
    r->warn_line("unknown setting " + quoted(name_c) + " in [" + script_quote(section_c) + "]");
  }
  return 1;
}

// A line as the writer sees it, the way inih reads it: "[section]", "key = value" or
// "key: value", or something else (blank, comment, not a setting).
std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Where inih's scan for one of `chars` stops: at the first of them, or where an inline
// comment starts (";" after a blank); npos at the end of the text.
size_t ini_scan(const std::string& s, size_t from, const char* chars) {
  bool was_space = false;
  for (size_t i = from; i < s.size(); ++i) {
    if (std::strchr(chars, s[i]) || (was_space && s[i] == ';')) return i;
    was_space = std::isspace(static_cast<unsigned char>(s[i])) != 0;
  }
  return std::string::npos;
}

// A line the reader hands on to inih as it is (see read_line).
bool readable(const std::string& line) {
  return line.find('\0') == std::string::npos && line.size() <= kIniLineMax;
}

// An indented line that is no comment: inih reads it as more of the value before it.
bool continuation(const std::string& line) {
  const std::string t = trimmed(line);
  return readable(line) && !line.empty() && std::isspace(static_cast<unsigned char>(line[0])) &&
         !t.empty() && t[0] != ';' && t[0] != '#';
}

// "[name]" as inih takes it: the name as written between the brackets (not trimmed), the
// closing bracket before any inline comment.
bool section_line(const std::string& line, std::string* name) {
  const std::string t = trimmed(line);
  if (!readable(line) || t.empty() || t[0] != '[') return false;
  const size_t close = ini_scan(t, 1, "]");
  if (close == std::string::npos || t[close] != ']') return false;
  *name = lower(t.substr(1, close - 1));
  return true;
}

// "key = value" or "key: value" as inih takes it: the separator before any inline comment.
bool key_line(const std::string& line, std::string* name) {
  const std::string t = trimmed(line);
  if (!readable(line) || t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[') return false;
  if (std::isspace(static_cast<unsigned char>(line[0]))) return false;  // a continuation
  const size_t eq = ini_scan(t, 0, "=:");
  if (eq == std::string::npos) return false;
  *name = lower(trimmed(t.substr(0, eq)));
  return true;
}

}  // namespace

std::string settings_path() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const std::string home = home_dir();
    if (home.empty()) return "";
    base = home + "/.config";
  }
  return base + "/vex/vex.ini";
}

void apply_settings_text(const std::string& path, const std::string& text, MachineOptions* opts,
                         std::vector<std::string>* warnings) {
  Reading r;
  r.path = &path;
  r.text = &text;
  r.opts = opts;
  const int first_bad = ini_parse_stream(&read_line, &r, &on_setting, &r);
  if (first_bad > 0) {
    // inih names only the first line it could not read as a setting or a section.
    r.warn(first_bad, "not a setting ('key = value') or a section ('[name]')");
  }
  if ((r.width > 0) != (r.height > 0)) {
    r.warn(std::max(r.width_line, r.height_line),
           r.width > 0 ? "width without height" : "height without width");
  } else if (r.width > 0) {
    opts->window_w = r.width;
    opts->window_h = r.height;
  }
  std::stable_sort(r.said.begin(), r.said.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [line, text] : r.said) warnings->push_back(std::move(text));
}

void apply_settings_file(const std::string& path, MachineOptions* opts,
                         std::vector<std::string>* warnings) {
  if (path.empty()) return;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return;
  auto refuse = [&](const std::string& why) {
    warnings->push_back("cannot read the settings '" + script_quote(path) + "': " + why +
                        "; using the defaults");
  };
  if (::stat(path.c_str(), &st) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse("it is not a regular file");
  if (static_cast<size_t>(st.st_size) > kSettingsMaxBytes)
    return refuse("it is larger than " + std::to_string(kSettingsMaxBytes / 1024) + " KiB");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return refuse(std::strerror(errno));
  std::string text(kSettingsMaxBytes + 1, '\0');
  const size_t n = std::fread(text.data(), 1, text.size(), f);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) return refuse(std::strerror(err));
  if (n > kSettingsMaxBytes)
    return refuse("it is larger than " + std::to_string(kSettingsMaxBytes / 1024) + " KiB");
  text.resize(n);
  apply_settings_text(path, text, opts, warnings);
}

MachineOptions player_settings(std::vector<std::string>* warnings) {
  MachineOptions o;
  o.settings_path = settings_path();
  apply_settings_file(o.settings_path, &o, warnings);
  return o;
}

std::string settings_with_changes(const std::string& text,
                                  const std::vector<SettingChange>& changes) {
  constexpr size_t npos = std::string::npos;
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    lines.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    pos = end == std::string::npos ? text.size() : end + 1;
  }
  // An indented line continues the value of the key before it (inih reads multi-line
  // values), even across lines that are no setting. In a file with one, a key is not edited
  // where it stands: its old lines go, and the new one goes at the very end, where nothing
  // can run on into it and, being the last, it counts.
  const bool continued = std::any_of(lines.begin(), lines.end(), continuation);
  for (const SettingChange& c : changes) {
    const std::string want_section = lower(c.section), want_key = lower(c.key);
    const std::string setting = c.key + " = " + c.value;
    std::string section, name;
    int last_key = -1, section_end = -1;  // in the last [section] of that name
    for (size_t i = 0; i < lines.size(); ++i) {
      if (section_line(lines[i], &name)) {
        section = name;
        if (section == want_section) section_end = static_cast<int>(i);
        continue;
      }
      if (section != want_section) continue;
      if (!trimmed(lines[i]).empty()) section_end = static_cast<int>(i);
      if (key_line(lines[i], &name) && name == want_key) last_key = static_cast<int>(i);
    }
    if (continued) {
      for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        std::string in_section;  // the section of line i
        for (int j = i; j >= 0; --j)
          if (section_line(lines[j], &in_section)) break;
        if (in_section == want_section && key_line(lines[i], &name) && name == want_key) {
          while (i + 1 < static_cast<int>(lines.size()) && continuation(lines[i + 1]))
            lines.erase(lines.begin() + i + 1);
          lines.erase(lines.begin() + i);
        }
      }
      // Under a header of its own (an indented "[name]" is no header but a continuation),
      // unless the file already ends with that header or with a key written here under it.
      while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
      const std::string header = "[" + c.section + "]";
      size_t own = lines.size();
      while (own > 0 && key_line(lines[own - 1], &name) && lines[own - 1].find(" = ") != npos)
        --own;
      if (own == 0 || lines[own - 1] != header) {
        if (!lines.empty()) lines.emplace_back();
        lines.push_back(header);
      }
      lines.push_back(setting);
    } else if (last_key >= 0) {
      lines[last_key] = setting;
    } else if (section_end >= 0) {
      lines.insert(lines.begin() + section_end + 1, setting);
    } else {
      if (!lines.empty() && !trimmed(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + c.section + "]");
      lines.push_back(setting);
    }
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

bool write_settings(const std::string& path, const std::vector<SettingChange>& changes,
                    std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& why) {
    *error = "cannot save the settings '" + script_quote(path) + "': " + why;
    return false;
  };
  if (path.empty()) return fail("no home folder");
  std::string text;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    // The old file is read whole first: one that cannot be read is never replaced.
    if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
    if (static_cast<size_t>(st.st_size) > kSettingsMaxBytes) return fail("it is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::strerror(errno));
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return fail("it cannot be read");
  } else if (errno != ENOENT) {
    return fail(std::strerror(errno));
  } else {
    text = "# VEX settings: the game writes the window's size and fullscreen here; see vex(6).\n";
  }
  const fs::path dir = fs::path(path).parent_path();
  std::error_code ec;
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) return fail(ec.message());
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(std::strerror(errno));
  const std::string out = settings_with_changes(text, changes);
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const int err = done < out.size() ? (errno ? errno : ENOSPC) : 0;
  const bool synced = err == 0 && ::fsync(fd) == 0;
  const int sync_err = errno;
  ::fchmod(fd, 0644);
  ::close(fd);
  if (err || !synced) {
    ::unlink(tmp.c_str());
    return fail(std::strerror(err ? err : sync_err));
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int rename_err = errno;
    ::unlink(tmp.c_str());
    return fail(std::strerror(rename_err));
  }
  return true;
}

Set1Key remap_key(const std::vector<KeyRemap>& map, Set1Key key) {
  for (const KeyRemap& k : map) {
    if (k.host.code == key.code && k.host.extended == key.extended)
      return Set1Key{k.game.code, k.game.extended};
  }
  return key;
}

}  // namespace vex
