// Fuzz target: the DOS file-name rule on any bytes. A name it takes gives a host name with
// no path characters, at most 8.3, never "." or "..", never a device; and that host name is
// itself taken, unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vex/platform/machine/dos_name.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game passes C strings: the name ends at the first NUL.
  const std::string name(reinterpret_cast<const char*>(data), size);
  std::string host;
  if (!vex::dos_host_name(name.c_str(), &host)) return 0;
  check(!host.empty() && host != "." && host != "..");
  const size_t dot = host.find('.');
  check(host.find('.', dot == std::string::npos ? host.size() : dot + 1) == std::string::npos);
  const std::string base = host.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : host.substr(dot + 1);
  check(!base.empty() && base.size() <= 8 && !ext.empty() == (dot != std::string::npos));
  check(ext.size() <= 3);
  // No path separator, drive colon, wildcard, blank, control byte or lower-case letter.
  for (const char c : host) {
    check(static_cast<unsigned char>(c) > 0x20 && c < 0x7F && !(c >= 'a' && c <= 'z'));
    check(std::strchr("/\\:*?\"<>|", c) == nullptr);
  }
  for (const char* d : {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2",
                        "LPT3", "CLOCK$"})
    check(base != d);
  std::string again;
  check(vex::dos_host_name(host.c_str(), &again) && again == host);
  return 0;
}
