// cockpit_labels OUT.png: the cockpit in flight with every instrument and readout named.
//
// The whole game runs on a headless machine from an input script (the menu, "PRACTICE" as
// "PILOT", a vertical take-off to a hover with the flaps down and a turn on the rudder, then
// "SELECT GS" in the message window); its last screen is drawn three times its size between
// two margins of labels, each with a leader line to the place it names.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/headless_flight.h"
#include "tools/label_layout.h"
#include "tools/rgb_sheet.h"

namespace vex {
namespace {

constexpr const char* kFlight =
    "wait 300\n"
    "tap RIGHT\ntap RIGHT\ntap ENTER\n"  // PRACTICE
    "tap LEFT\ntap ENTER\n"              // PILOT
    "frames 16\n"                        // the tanks fill
    "tap 3\n"                            // nozzles down
    "down P\nframes 62\nup P\n"          // full throttle: lift-off and climb
    "frames 12\n"
    "down O\nframes 16\nup O\n"  // back to a hover
    "tap F\n"
    "down PERIOD\nframes 40\nup PERIOD\n"  // a turn to the right on the rudder
    "frames 10\n"
    "tap 8\n"  // "SELECT GS"
    "frames 2\n";

constexpr int kScale = 3;
constexpr int kMarginX = 330, kTop = 56, kBottom = 24;
constexpr int kPicW = 320 * kScale, kPicH = 200 * kScale;
constexpr int kTextScale = 2;
constexpr int kLineH = 16;

constexpr uint32_t kBackground = 0x1C1C24, kTitle = 0xFFFFFF, kName = 0xF0F0F0, kNote = 0x7FD0D0,
                   kOutline = 0x000000;
// Neighbouring leaders differ in colour, so each can be followed where they cross.
constexpr uint32_t kLeaders[] = {0xFFD23C, 0xFF7FD0, 0x9CFF6A, 0xFFFFFF};

struct Item {
  int x, y;  // screen pixel
  bool right;
  const char* name;
  const char* note;
};

// The places the cockpit picture and the instruments are drawn at (screen pixels), the
// readouts pointed at from beside them so the leaders leave their digits clear. The two
// head-up pointers move: their heights come from the flight.
std::vector<Item> items(int airspeed_y, int vertical_y) {
  return {
      {138, 14, false, "HEADING", "DEGREES: 000 NORTH"},
      {111, vertical_y, false, "VERTICAL SPEED POINTER", "MIDDLE MARK: LEVEL"},
      {135, airspeed_y, false, "AIRSPEED POINTER", "RISES WITH SPEED"},
      {125, 30, false, "SCALE", "A MARK FOR EVERY 20 OF SPEED"},
      {6, 128, false, "EJECTION HANDLE", "KEY ESC"},
      {51, 124, false, "LEFT DISPLAY: FLIGHT PAGE", "KEY 1: STORES PAGE"},
      {31, 162, false, "THROTTLE", "P OPENS  O CLOSES"},
      {47, 145, false, "NOZZLES: AFT 45 DOWN", "KEYS 5  4  3"},
      {55, 153, false, "UNDERCARRIAGE LAMP", "LIT: UP    KEY U"},
      {55, 163, false, "FLAPS LAMP", "LIT: DOWN    KEY F"},
      {55, 173, false, "BRAKES LAMP", "LIT: ON    KEY B"},
      {71, 140, false, "FUEL", "FILLS ON A LANDING SITE"},
      {37, 194, false, "LANDING SITE LAMPS 1-4", "BLINK: TANK NEAR SITE"},
      {205, 14, true, "ALTITUDE", ""},
      {160, 50, true, "BORESIGHT", "THE GUN LINE"},
      {201, 54, true, "PITCH", "DEGREES: + NOSE UP"},
      {200, 160, true, "CENTRE DISPLAY: MAP", "OF THE BLOCK  NORTH UP"},
      {271, 138, true, "MESSAGE WINDOW", ""},
      {270, 165, true, "RADAR", "FIGHTER AND MISSILE"},
      {312, 133, true, "CLOCK", "PAINTED ON"},
      {286, 194, true, "HIT LAMPS 1-4", "ONE CYAN FOR EACH HIT"},
  };
}

// The top scanline of each head-up pointer, as the head-up display draws them, plus half
// the pointer's height.
int airspeed_pointer_y(const OwnAircraft& a) {
  return ((88 - std::min((a.speed >> 8) >> 1, 79)) & ~1) + 3;
}
int vertical_pointer_y(const OwnAircraft& a) {
  return 48 - 4 * std::clamp<int>(a.vsi, -12, 10) + 3;
}

// A label's rank from the top of its side: the colour of its leader.
int colour_of(const std::vector<Label>& labels, const Label& l) {
  int rank = 0;
  for (const Label& o : labels) rank += o.right == l.right && o.y < l.y;
  return rank;
}

void draw(RgbSheet& s, const Machine& m, std::vector<Label>& labels) {
  draw_text(s, kMarginX, 16, "VEX: THE COCKPIT IN A HOVER", kTitle, 4);
  s.paste_screen(m, kMarginX, kTop, kScale);
  place_labels(labels, kLineH, 8, kTop, kTop + kPicH);
  // Leaders first, each outlined so that it reads on any colour; then the dots and text.
  auto start = [](const Label& l) {
    const int cy = l.y + (l.lines.size() > 1 ? kLineH / 2 + 3 : 6);
    return std::pair{l.right ? kMarginX + kPicW + 12 : kMarginX - 12, cy};
  };
  for (const Label& l : labels) {
    const auto [x0, y0] = start(l);
    s.line(x0, y0, l.ax, l.ay, kOutline, 4);
  }
  for (const Label& l : labels) {
    const auto [x0, y0] = start(l);
    const uint32_t c = kLeaders[colour_of(labels, l) % 4];
    s.line(x0, y0, l.ax, l.ay, c, 2);
    s.fill_rect(l.ax - 2, l.ay - 2, l.ax + 2, l.ay + 2, kOutline);
    s.fill_rect(l.ax - 1, l.ay - 1, l.ax + 1, l.ay + 1, c);
  }
  for (const Label& l : labels) {
    for (size_t i = 0; i < l.lines.size(); ++i) {
      const std::string& t = l.lines[i];
      const int w = text_width(t, kTextScale);
      const int x = l.right ? kMarginX + kPicW + 20 : kMarginX - 20 - w;
      draw_text(s, x, l.y + static_cast<int>(i) * kLineH, t, i == 0 ? kName : kNote, kTextScale);
    }
  }
}

}  // namespace
}  // namespace vex

int main(int argc, char** argv) {
  using namespace vex;
  if (argc != 2) {
    std::fprintf(stderr, "usage: cockpit_labels OUT.png\n");
    return 2;
  }
  Script script;
  if (!parse_flight("cockpit_labels", kFlight, &script)) return 1;
  MachineOptions o;
  o.headless = true;
  HeadlessMachine machine(o, &script);
  const std::unique_ptr<Game> game = fly(machine);
  const OwnAircraft& a = game->s.aircraft;
  if (game->s.flight.on_ground || a.nozzle_angle != 90) {
    std::fprintf(stderr, "cockpit_labels: the flight did not end in a hover\n");
    return 1;
  }
  std::vector<Label> labels;
  for (const auto& it : items(airspeed_pointer_y(a), vertical_pointer_y(a))) {
    Label l;
    l.ax = kMarginX + it.x * kScale + kScale / 2;
    l.ay = kTop + it.y * kScale + kScale / 2;
    l.right = it.right;
    l.lines.push_back(it.name);
    if (*it.note) l.lines.push_back(it.note);
    labels.push_back(l);
  }
  RgbSheet sheet(kMarginX * 2 + kPicW, kTop + kPicH + kBottom, kBackground);
  draw(sheet, machine, labels);
  if (!sheet.write_png(argv[1])) {
    std::fprintf(stderr, "cockpit_labels: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
