// Files an automated run writes: the trace, the world trace, screenshots, the sound capture.
//
// A write that fails in full or in part (a missing directory, a full disk, /dev/full) is
// reported once on stderr, naming the file and the reason; the run goes on, and the
// program ends with exit status 4 instead of 0 (Machine::quit asks output_status()).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace vex {

constexpr int kExitOutputFailed = 4;

// A stream written row by row (the traces): through a buffer, flushed at least once a
// second of real time and when closed, never once per row.
struct OutputFile {
  std::FILE* file = nullptr;  // null when not open or after a failure
  std::string path;
  const char* what = "";  // "trace file", ...
  uint64_t last_flush_ms = 0;
};

// Opens (creates or truncates) the file. On failure reports it and returns false.
bool output_open(OutputFile* o, const std::string& path, const char* what);
// Call after writing through o->file: notices a failed write, flushes when a second has
// passed. On failure reports it, closes the file and sets o->file to null.
void output_wrote(OutputFile* o);
// Flushes and closes; reports a failure of the last writes.
void output_close(OutputFile* o);
// Closes every output still open (at the end of the program).
void output_close_all();

// Reports that `path` could not be written (errno value `err`), and remembers it.
void output_failed(const char* what, const std::string& path, int err);
// The exit status for a program that ends with `status`: 4 in place of 0 after a failure.
int output_status(int status);

// Removes a file left half-written, but only a regular file: never a device or a directory
// that stood at the name.
void remove_partial(const std::string& path);

// Which file a name stands for (device and inode; links followed).
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool exists = false;
};
FileId file_id(const std::string& path);
// True when `path` names the file `id` (the same file by any name or link).
bool same_file(const FileId& id, const std::string& path);

}  // namespace vex
