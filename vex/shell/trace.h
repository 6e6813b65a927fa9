// The flight-data trace: one CSV row at the end of every flight frame (after the ground
// checks, before the frame count advances), for tests and tools.
#pragma once

#include <cstdio>
#include <string>

#include "vex/platform/machine/output_file.h"

namespace vex {

struct Game;

// Written through a buffer; a failed write is reported once and ends the run with status 4.
struct TraceSink {
  OutputFile out;
};

// Opens a trace file (the flight-data trace or the world trace; `what` names it in a report)
// and writes its header. Returns false (after reporting it) when it cannot be written.
bool trace_open(TraceSink* t, const std::string& path, const char* header, const char* what);
void trace_close(TraceSink* t);
// Writes the row of this frame to the flight-data trace, and one row per object slot to the
// world trace (nothing for a trace that is not open).
void trace_row(Game& g);
// The header lines (without newline) of the flight-data trace and the world trace.
const char* trace_header();
const char* objects_header();

}  // namespace vex
