// The flight-data trace: one CSV row at the end of every flight frame (after the ground
// checks, before the frame count advances), for tests and tools.
#pragma once

#include <cstdio>
#include <string>

namespace vex {

struct Game;

struct TraceSink {
  std::FILE* file = nullptr;
};

// Opens a trace file (the flight-data trace or the world trace) and writes its header.
// Returns false when it cannot be written.
bool trace_open(TraceSink* t, const std::string& path, const char* header);
void trace_close(TraceSink* t);
// Writes the row of this frame to the flight-data trace, and one row per object slot to the
// world trace (nothing for a trace that is not open).
void trace_row(Game& g);
// The header lines (without newline) of the flight-data trace and the world trace.
const char* trace_header();
const char* objects_header();

}  // namespace vex
