// The desktop icon, drawn from the launcher's title picture (HLOAD.LOD, as the build makes
// it): the jet hovering over its landing site, cut out square (each CGA pixel 1.2 times as
// tall as wide, as the screen shows it), on a black tile with rounded corners.
//
//   icon_gen HLOAD.LOD OUTDIR SIZE...   writes OUTDIR/vex-SIZE.png for each size, and
//                                       OUTDIR/icons-preview.png: each one magnified to
//                                       256 x 256 (whole pixels), side by side on grey
//
// Every icon pixel is the average of the picture pixels it covers, so the large icons keep
// sharp pixels and the small ones stay smooth. The small icons (32 and under) are cut closer
// round the jet, so it still fills them.
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kW = 320, kH = 200;
constexpr double kPixelAspect = 1.2;  // a CGA pixel's height over its width on the screen
// The title's colours (the menu palette): black, cyan, red, light grey.
constexpr std::array<std::array<double, 3>, 4> kColours = {
    {{0, 0, 0}, {0x00, 0xAA, 0xAA}, {0xAA, 0x00, 0x00}, {0xAA, 0xAA, 0xAA}}};

struct Crop {
  double x, y, w;  // left, top and width in picture pixels; the height is w / 1.2
};
// The jet, its lift beams and the landing-site ring; and the jet alone.
constexpr Crop kWide = {84, 58, 152};
constexpr Crop kClose = {100, 58, 120};

using Picture = std::array<std::array<uint8_t, kW>, kH>;

bool read_picture(const char* path, Picture* out) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::vector<uint8_t> b(16384);
  const size_t n = std::fread(b.data(), 1, b.size(), f);
  std::fclose(f);
  if (n != b.size()) return false;
  for (int y = 0; y < kH; ++y) {
    const uint8_t* row = b.data() + (y & 1) * 8192 + (y >> 1) * 80;
    for (int x = 0; x < kW; ++x) (*out)[y][x] = (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
  }
  return true;
}

// The coverage of [a0, a1) by the cell [c, c + 1).
double overlap(double a0, double a1, int c) {
  return std::max(0.0, std::min(a1, c + 1.0) - std::max(a0, static_cast<double>(c)));
}

std::vector<uint8_t> render_icon(const Picture& pic, int size) {
  const Crop c = size <= 32 ? kClose : kWide;
  const double h = c.w / kPixelAspect;
  const double sx = c.w / size, sy = h / size;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  const double radius = size / 8.0;
  for (int iy = 0; iy < size; ++iy) {
    for (int ix = 0; ix < size; ++ix) {
      const double x0 = c.x + ix * sx, x1 = x0 + sx, y0 = c.y + iy * sy, y1 = y0 + sy;
      double sum[3] = {0, 0, 0}, area = 0;
      for (int y = static_cast<int>(y0); y < y1 && y < kH; ++y) {
        const double fy = overlap(y0, y1, y);
        for (int x = static_cast<int>(x0); x < x1 && x < kW; ++x) {
          const double a = fy * overlap(x0, x1, x);
          for (int k = 0; k < 3; ++k) sum[k] += a * kColours[pic[y][x]][k];
          area += a;
        }
      }
      // The tile's rounded corners: coverage of the pixel centre by the rounded square.
      const double cx = std::clamp(ix + 0.5, radius, size - radius);
      const double cy = std::clamp(iy + 0.5, radius, size - radius);
      const double d = std::hypot(ix + 0.5 - cx, iy + 0.5 - cy);
      const double alpha = std::clamp(radius - d + 0.5, 0.0, 1.0);
      uint8_t* p = &rgba[(static_cast<size_t>(iy) * size + ix) * 4];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(sum[k] / area));
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  return rgba;
}

bool write_png(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rgba[static_cast<size_t>(y) * w * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: icon_gen HLOAD.LOD OUTDIR SIZE...\n");
    return 2;
  }
  static Picture pic;
  if (!read_picture(argv[1], &pic)) {
    std::fprintf(stderr, "icon_gen: cannot read the picture '%s'\n", argv[1]);
    return 1;
  }
  constexpr int kCell = 256, kGap = 8;
  const int n = argc - 3;
  const int pw = n * (kCell + kGap) + kGap, ph = kCell + 2 * kGap;
  std::vector<uint8_t> preview(static_cast<size_t>(pw) * ph * 4, 0x44);
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const std::string out = std::string(argv[2]) + "/vex-" + argv[i] + ".png";
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "icon_gen: bad size '%s'\n", argv[i]);
      return 2;
    }
    const std::vector<uint8_t> icon = render_icon(pic, size);
    if (!write_png(out, size, size, icon)) {
      std::fprintf(stderr, "icon_gen: cannot write '%s'\n", out.c_str());
      return 1;
    }
    // Magnified by whole pixels, over the grey.
    const int k = std::max(1, kCell / size), left = kGap + (i - 3) * (kCell + kGap);
    for (int y = 0; y < size * k && y < kCell; ++y) {
      for (int x = 0; x < size * k && x < kCell; ++x) {
        const uint8_t* s = &icon[(static_cast<size_t>(y / k) * size + x / k) * 4];
        uint8_t* d = &preview[(static_cast<size_t>(kGap + y) * pw + left + x) * 4];
        for (int c = 0; c < 3; ++c)
          d[c] = static_cast<uint8_t>((s[c] * s[3] + 0x44 * (255 - s[3])) / 255);
        d[3] = 255;
      }
    }
  }
  for (size_t i = 3; i < preview.size(); i += 4) preview[i] = 255;
  if (!write_png(std::string(argv[2]) + "/icons-preview.png", pw, ph, preview)) {
    std::fprintf(stderr, "icon_gen: cannot write the preview\n");
    return 1;
  }
  return 0;
}
