// Draws the launcher's two pictures from their sources in assets/pictures/ and writes them as
// the launcher reads them: 16,384 bytes of screen memory each, the even scanlines at offset
// 0 and the odd ones at 8,192 (each bank's last 192 bytes unused, zero).
//
// Usage: launcher_pictures ASSETS_DIR OUTPUT_DIR [PREVIEW_DIR]
//   OUTPUT_DIR gets HLOAD.LOD (the title) and MLOAD2.LOD (the prompt for the game disk);
//   PREVIEW_DIR, if given, gets launcher_title.png and launcher_prompt.png (pixels doubled).
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "tools/picture_banks.h"
#include "tools/picture_png.h"
#include "tools/picture_script.h"
#include "tools/picture_text.h"

using namespace picture_tool;

namespace {

constexpr int kScreenBytes = 16384;
constexpr int kOddBank = 0x2000;

bool write_lod(const Canvas& c, const std::string& path, std::string& error) {
  const PictureBytes packed = pack_picture(c, false, Pack::Picture);
  std::string screen(kScreenBytes, '\0');
  for (int i = 0; i < kBankBytes; ++i) {
    screen[i] = static_cast<char>(packed[i]);
    screen[kOddBank + i] = static_cast<char>(packed[kBankBytes + i]);
  }
  std::ofstream out(path, std::ios::binary);
  out.write(screen.data(), kScreenBytes);
  out.close();
  if (!out) {
    error = path + ": cannot write";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: launcher_pictures ASSETS_DIR OUTPUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/pictures";
  const std::string out = argv[2];
  std::string error;
  LargeFont font;
  bool ok = load_large_font(dir + "/large_font.txt", font, error);
  struct Picture {
    const char* source;
    const char* file;
    const char* preview;
  } pictures[] = {
      {"launcher_title.pic", "HLOAD.LOD", "launcher_title.png"},
      {"launcher_prompt.pic", "MLOAD2.LOD", "launcher_prompt.png"},
  };
  for (const Picture& p : pictures) {
    if (!ok) break;
    auto canvas = std::make_unique<Canvas>();
    ok = run_picture_source(dir, p.source, font, *canvas, error) &&
         write_lod(*canvas, out + "/" + p.file, error);
    if (ok && argc == 4) {
      const std::string png = std::string(argv[3]) + "/" + p.preview;
      ok = write_canvas_png(png, *canvas, kMenuPalette, 2);
      if (!ok) error = png + ": cannot write";
    }
  }
  if (!ok) {
    std::fprintf(stderr, "launcher_pictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
