// A headless run of the real program with both traces: rows of the flight-data trace, and
// the world trace's rows by frame and slot.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vex::test {

namespace fs = std::filesystem;

using Row = std::map<std::string, long>;

inline std::vector<Row> read_csv(const fs::path& p) {
  std::ifstream in(p);
  std::string line;
  std::vector<std::string> names;
  auto split = [](const std::string& l) {
    std::vector<std::string> out;
    std::stringstream ss(l);
    std::string cell;
    while (std::getline(ss, cell, ',')) out.push_back(cell);
    return out;
  };
  if (std::getline(in, line)) names = split(line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = split(line);
    Row r;
    for (size_t i = 0; i < names.size() && i < cells.size(); ++i) r[names[i]] = std::stol(cells[i]);
    rows.push_back(r);
  }
  return rows;
}

// A headless run with both traces: rows of the flight-data trace, and the world trace's
// rows by frame and slot.
struct WorldRun {
  fs::path dir;
  int status = -1;
  std::vector<Row> frames;
  std::vector<Row> objects;  // frame-major, 50 slots a frame

  explicit WorldRun(const std::string& script) {
    dir = fs::temp_directory_path() / ("vex_world_run_" + std::to_string(::getpid()) + "_" +
                                       std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = "cd '" + dir.string() +
                            "' && '" VEX_BINARY
                            "' --headless --script script.txt --trace trace.csv --objects "
                            "world.csv > out.txt 2>&1";
    status = std::system(cmd.c_str());
    frames = read_csv(dir / "trace.csv");
    objects = read_csv(dir / "world.csv");
  }
  ~WorldRun() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  Row& obj(size_t frame_index, int slot) { return objects[frame_index * 50 + slot]; }
};

}  // namespace vex::test
