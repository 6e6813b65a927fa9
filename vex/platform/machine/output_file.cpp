/*
 * Keeps buffered text outputs and a program-wide record of whether an output failed. output_open
 * registers a stream in g_open, output_wrote checks and flushes it between rows, and output_close
 * or output_close_all ends it. A failure in any of them goes through output_failed, which sets
 * g_failed, and output_status turns that into the exit status. The last functions remove partial
 * files and compare files by identity.
 */
#include "vex/platform/machine/output_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "vex/platform/machine/script.h"

namespace vex {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;
constexpr uint64_t kFlushEveryMs = 1000;
constexpr int kMaxOpen = 8;

bool g_failed = false;
OutputFile* g_open[kMaxOpen] = {};

// Steady clock, so setting the system time cannot disturb the flush interval.
uint64_t real_ms() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void forget(OutputFile* o) {
  for (OutputFile*& p : g_open)
    if (p == o) p = nullptr;
}

void fail(OutputFile* o, int err) {
  output_failed(o->what, o->path, err);
  std::fclose(o->file);
  o->file = nullptr;
  forget(o);
}

}  // namespace

void output_failed(const char* what, const std::string& path, int err) {
  g_failed = true;
  std::fprintf(stderr, "vex: cannot write the %s '%s': %s\n", what, script_quote(path).c_str(),
               err ? std::strerror(err) : "write failed");
}

// A non-zero status passes through unchanged, so another error is not masked.
int output_status(int status) { return status == 0 && g_failed ? kExitOutputFailed : status; }

bool output_open(OutputFile* o, const std::string& path, const char* what) {
  o->path = path;
  o->what = what;
  o->file = std::fopen(path.c_str(), "w");
  if (!o->file) {
    output_failed(what, path, errno);
    return false;
  }
  std::setvbuf(o->file, nullptr, _IOFBF, kBufferBytes);
  o->last_flush_ms = real_ms();
  for (OutputFile*& p : g_open) {
    if (!p) {
      p = o;
      break;
    }
  }
  return true;
}

void output_wrote(OutputFile* o) {
  if (!o->file) return;
  if (std::ferror(o->file)) {
    fail(o, errno);
    return;
  }
  const uint64_t now = real_ms();
  if (now - o->last_flush_ms < kFlushEveryMs) return;
  o->last_flush_ms = now;
  if (std::fflush(o->file) != 0) fail(o, errno);
}

void output_close(OutputFile* o) {
  if (!o->file) return;
  forget(o);
  // Cleared so that an old errno is not reported as the cause; if it stays zero, output_failed
  // prints 'write failed'.
  errno = 0;
  const bool ok = std::fflush(o->file) == 0 && !std::ferror(o->file);
  const int err = errno;
  const bool closed = std::fclose(o->file) == 0;
  o->file = nullptr;
  if (!ok || !closed) output_failed(o->what, o->path, err ? err : errno);
}

void output_close_all() {
  // p is a copy, so output_close may clear the slot it came from.
  for (OutputFile* p : g_open)
    if (p) output_close(p);
}

void remove_partial(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link at the name is left in place.
  if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
}

FileId file_id(const std::string& path) {
  FileId id;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return id;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.exists = true;
  return id;
}

bool same_file(const FileId& id, const std::string& path) {
  if (!id.exists) return false;
  const FileId other = file_id(path);
  return other.exists && other.dev == id.dev && other.ino == id.ino;
}

}  // namespace vex
