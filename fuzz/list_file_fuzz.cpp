// Fuzz target: the list-file reader. Whatever the file holds, every entry afterwards is a
// slot name: eight letters A-Z or blanks, ".DAT" and the zero, which names a file in the
// game directory or (all blanks) no file at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vex/platform/machine/dos_name.h"
#include "vex/saves/slot_names.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vex::SlotNames names = {"GAME    .DAT", "GAME    .DAT", "GAME    .DAT", "GAME    .DAT",
                          "GAME    .DAT"};
  vex::list_bytes_to_names(data, size, names);
  for (const char* e : names) {
    for (int i = 0; i < vex::kSlotNameLetters; ++i)
      check((e[i] >= 'A' && e[i] <= 'Z') || e[i] == ' ');
    check(std::memcmp(e + vex::kSlotNameLetters, ".DAT", 5) == 0);
    // Letters then blanks name a plain file; a blank inside, or only blanks, names none.
    std::string host;
    if (vex::dos_host_name(e, &host)) {
      check(vex::slot_names_a_file(e));
      check(host.find('/') == std::string::npos && host.find("..") == std::string::npos);
    }
  }
  return 0;
}
