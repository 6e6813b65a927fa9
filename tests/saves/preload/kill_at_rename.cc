// Preloaded into the game by the saves tests: the process is killed the moment it would
// rename a finished file into place, as a crash or a power cut between the write and the
// rename would leave it.
#include <csignal>
#include <cstdio>

extern "C" int rename(const char*, const char*) {
  std::raise(SIGKILL);
  return -1;
}
