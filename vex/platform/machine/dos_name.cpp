// The DOS file-name rule of the game directory.
#include "vex/platform/machine/dos_name.h"

#include <cstring>

namespace vex {

namespace {

// Characters DOS allows in a file name that are harmless in a host file name as well (no
// path separators, no drive colon, no wildcards).
bool dos_name_char(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  for (const char* p = "_-$~!#&@%'(){}^`"; *p; ++p)
    if (c == static_cast<unsigned char>(*p)) return true;
  return false;
}

// One part of an 8.3 name: blanks at its end are padding; a blank inside it is refused.
bool dos_name_part(const char* begin, const char* end, size_t max, std::string* out) {
  while (end > begin && end[-1] == ' ') --end;
  if (static_cast<size_t>(end - begin) > max) return false;
  for (const char* p = begin; p < end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!dos_name_char(c)) return false;
    out->push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }
  return true;
}

}  // namespace

bool dos_host_name(const char* name, std::string* host) {
  if (!name) return false;
  const char* dot = std::strchr(name, '.');
  const char* base_end = dot ? dot : name + std::strlen(name);
  std::string base, ext;
  if (!dos_name_part(name, base_end, 8, &base) || base.empty()) return false;
  if (dot) {
    if (std::strchr(dot + 1, '.')) return false;
    if (!dos_name_part(dot + 1, dot + 1 + std::strlen(dot + 1), 3, &ext)) return false;
  }
  // The names of DOS devices never name a file.
  static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                         "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
  for (const char* d : kDevices)
    if (base == d) return false;
  *host = ext.empty() ? base : base + "." + ext;
  return true;
}

}  // namespace vex
