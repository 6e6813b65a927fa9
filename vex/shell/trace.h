// The flight-data trace: one CSV row at the end of every flight frame (after the ground
// checks, before the frame count advances), for tests and tools.
#pragma once

#include <cstdio>
#include <string>

#include "vex/platform/output_file.h"

namespace vex {

struct Game;

// Written through a buffer; a failed write is reported once and ends the run with status 4.
struct TraceSink {
  OutputFile out;
};

// Opens the trace file and writes the header. Returns false (after reporting it) when it
// cannot be written.
bool trace_open(TraceSink* t, const std::string& path);
void trace_close(TraceSink* t);
// Writes the row of this frame (nothing when no trace is open).
void trace_row(Game& g);
// The header line (without newline).
const char* trace_header();

}  // namespace vex
