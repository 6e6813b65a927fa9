/*
 * Reads a GIF89a byte buffer into the full pictures a viewer would show in turn, for checks on
 * what a GIF writer produced. A block loop moves one offset through the data: extensions set the
 * delay and see-through index for the next image, and an image's pixels come from the LZW decoder.
 * Each frame is painted onto a canvas that persists between frames, and a copy of it is stored.
 * Offsets are checked before the small byte readers run, because those check nothing themselves.
 */
#include "tests/tools/gif_read.h"

namespace vex::test {

bool lzw_decode(const std::vector<uint8_t>& data, size_t* at, std::vector<uint8_t>* out) {
  size_t p = *at;
  if (p >= data.size()) return false;
  const int min = data[p++];
  if (min < 2 || min > 8) return false;
  std::vector<uint8_t> bytes;
  for (;;) {
    if (p >= data.size()) return false;
    const int n = data[p++];
    if (n == 0) break;
    if (p + n > data.size()) return false;
    bytes.insert(bytes.end(), data.begin() + p, data.begin() + p + n);
    p += n;
  }
  *at = p;
  // For a min size of 2, clear is 4, end is 5 and the first free code is 6. Their two slots stay
  // empty so that new strings land on the right numbers.
  const int clear = 1 << min, end = clear + 1;
  std::vector<std::vector<uint8_t>> table;
  auto reset = [&] {
    table.assign(clear + 2, {});
    for (int i = 0; i < clear; ++i) table[i] = {static_cast<uint8_t>(i)};
  };
  reset();
  int width = min + 1, prev = -1;
  size_t bit = 0;
  for (;;) {
    if (bit + width > bytes.size() * 8) return false;  // no end code
    int code = 0;
    // Codes are packed from the lowest bit up and may cross bytes: 0x44 0x01 at three bits each
    // gives 4, 0, 5.
    for (int i = 0; i < width; ++i, ++bit) code |= ((bytes[bit / 8] >> (bit % 8)) & 1) << i;
    if (code == clear) {
      reset();
      width = min + 1;
      prev = -1;
      continue;
    }
    if (code == end) return true;
    std::vector<uint8_t> entry;
    if (code < static_cast<int>(table.size())) {
      entry = table[code];
      if (entry.empty()) return false;  // the clear or end code's slot
    } else if (code == static_cast<int>(table.size()) && prev >= 0) {
      entry = table[prev];
      entry.push_back(table[prev][0]);
    } else {
      return false;
    }
    out->insert(out->end(), entry.begin(), entry.end());
    if (prev >= 0 && table.size() < 4096) {
      std::vector<uint8_t> next = table[prev];
      next.push_back(entry[0]);
      table.push_back(next);
    }
    // The width grows as soon as the table fills it: with 8 entries, the next code has 4 bits. It
    // stops at 12 bits, matching the 4096-entry limit.
    if (static_cast<int>(table.size()) == (1 << width) && width < 12) ++width;
    prev = code;
  }
}

namespace {

int u16(const std::vector<uint8_t>& d, size_t p) { return d[p] | (d[p + 1] << 8); }

std::vector<uint32_t> read_table(const std::vector<uint8_t>& d, size_t* p, int entries) {
  std::vector<uint32_t> t;
  for (int i = 0; i < entries; ++i, *p += 3)
    t.push_back((uint32_t{d[*p]} << 16) | (uint32_t{d[*p + 1]} << 8) | d[*p + 2]);
  return t;
}

}  // namespace

bool gif_read(const std::vector<uint8_t>& d, GifRead* out, std::string* error) {
  auto fail = [&](const char* why) {
    *error = why;
    return false;
  };
  if (d.size() < 13 || std::string(d.begin(), d.begin() + 6) != "GIF89a") return fail("header");
  out->width = u16(d, 6);
  out->height = u16(d, 8);
  size_t p = 13;
  std::vector<uint32_t> global;
  if (d[10] & 0x80) {
    const int n = 2 << (d[10] & 7);
    if (p + 3 * n > d.size()) return fail("global table");
    global = read_table(d, &p, n);
  }
  std::vector<uint32_t> canvas(static_cast<size_t>(out->width) * out->height, 0);
  int delay = 0, see_through = -1;
  while (p < d.size()) {
    const uint8_t kind = d[p++];
    if (kind == 0x3B) return true;
    if (kind == 0x21) {
      if (p + 2 > d.size()) return fail("extension");
      const uint8_t label = d[p++];
      if (label == 0xF9) {
        // The offset stays on the size byte here, so the shared sub-block skip below can step over
        // this extension too.
        if (p + 6 > d.size() || d[p] != 4) return fail("graphic control");
        delay = u16(d, p + 2);
        see_through = (d[p + 1] & 1) ? d[p + 4] : -1;
      } else if (label == 0xFF && p + 12 <= d.size() &&
                 std::string(d.begin() + p + 1, d.begin() + p + 12) == "NETSCAPE2.0") {
        out->loops = true;
      }
      while (p < d.size() && d[p]) p += d[p] + 1;  // its sub-blocks
      ++p;
      continue;
    }
    if (kind != 0x2C || p + 9 > d.size()) return fail("block");
    const int x = u16(d, p), y = u16(d, p + 2), w = u16(d, p + 4), h = u16(d, p + 6);
    const uint8_t flags = d[p + 8];
    p += 9;
    if (flags & 0x40) return fail("interlaced");
    std::vector<uint32_t> table = global;
    if (flags & 0x80) {
      const int n = 2 << (flags & 7);
      if (p + 3 * n > d.size()) return fail("local table");
      table = read_table(d, &p, n);
    }
    std::vector<uint8_t> px;
    if (!lzw_decode(d, &p, &px)) return fail("image data");
    // An exact count keeps the pixel lookup below in range, as the next check does for the canvas
    // writes.
    if (px.size() != static_cast<size_t>(w) * h) return fail("pixel count");
    if (x + w > out->width || y + h > out->height) return fail("frame outside the picture");
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const uint8_t v = px[static_cast<size_t>(j) * w + i];
        // Tested before the table size, since a see-through index needs no colour of its own.
        if (v == see_through) continue;
        if (v >= table.size()) return fail("index outside the table");
        canvas[static_cast<size_t>(y + j) * out->width + x + i] = table[v];
      }
    out->frames.push_back({delay, canvas});
    // Delay and see-through index apply to one image, so the next starts without them.
    delay = 0;
    see_through = -1;
  }
  return fail("no trailer");
}

}  // namespace vex::test
