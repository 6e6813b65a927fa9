// Pictures: small pre-drawn bitmaps pasted into the view with one colour transparent.
//
// A picture is a 10-byte header (little-endian words) inside a data block, followed somewhere
// in the same block by two bitmaps, one for its even and one for its odd scanlines, each h
// rows of w bytes in the screen's pixel format. A picture reference is (data block, header
// offset). A level table is 16 header offsets (level 0 the nearest, largest picture); a
// picture set is one level table per pre-rotated picture (rotation k = k x 30 degrees of roll,
// clockwise on the screen).
//
// This header is shared with the picture generator in tools/, so it holds plain declarations
// and constants only.
#pragma once

#include <cstdint>

#include "vex/render/view_buffer.h"

namespace vex {

struct Game;
struct ViewBuffer;

// Header layout (byte offsets of its 16-bit fields).
constexpr int kPicEvenRows = 0;
constexpr int kPicOddRows = 2;
constexpr int kPicWidth = 4;
constexpr int kPicRows = 6;
constexpr int kPicTransparent = 8;
constexpr int kPictureHeaderBytes = 10;

constexpr int kLevels = 16;
constexpr uint16_t kNoPictureInfo = 0xFFFF;
constexpr int kLevelTableBytes = kLevels * 2;

enum class Variant : uint16_t { Normal = 0, MirrorX = 1, MirrorY = 2, MirrorXY = 3 };

// Every picture set of the game, in the order the generator writes them.
enum PictureSetId : uint16_t {
  kSetMarkerA,  // landing-site corner marker, blink phase 0
  kSetMarkerB,  // landing-site corner marker, blink phase 1
  kSetEnemyMissile,
  kSetFighterView1,  // seen from behind (relative heading within 12 steps)
  kSetFighterView2,
  kSetFighterView3,
  kSetFighterView4,  // seen from the side
  kSetSam,
  kSetTank,
  kSetTreePine,   // scenery shape 7 (and the shapes sharing its entry)
  kSetTreeRound,  // scenery shape 8 (and 9..11)
  kSetCloud,
  kSetBase,
  kSetLaunch,     // player missile; its level table is also the launch sequence
  kSetExplosion,  // levels 0..7 are the animation frames
  kSetIncoming,   // the incoming shot, picture k of its sequence = level k
  kSetLockBox,    // pictures 0 and 1 blink an unarmed lock, 3 is the armed lock
  kPictureSetCount
};

// One data block: a segment of picture data addressed by 16-bit offsets.
struct PictureBlock {
  const uint8_t* data;
  uint32_t size;
};

// One rotation of a set: the block holding it and the offset of its level table there.
struct PictureSetEntry {
  uint16_t block;
  uint16_t level_table;
};

struct PictureSet {
  uint16_t first;  // index of its first entry in picture_set_entries
  uint16_t count;  // rotations
};

// Generated from assets/sprites/ at build time.
extern const PictureBlock picture_blocks[];
extern const uint16_t picture_block_count;
extern const PictureSetEntry picture_set_entries[];
extern const PictureSet picture_sets[kPictureSetCount];

// A resolved picture reference.
struct PictureRef {
  uint16_t block;
  uint16_t picture;                // header offset within the block
  uint16_t info = kNoPictureInfo;  // its record in picture_infos, when it has one
  uint16_t pad = 0;                // eight bytes: the object pass reads a reference in one load
};

// Reads a little-endian word of a data block.
inline uint16_t block_word(const uint8_t* data, uint32_t offset) {
  return static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8));
}

// Picture `level` (0..15) of rotation `rotation` of `set`.
PictureRef picture_of(PictureSetId set, int rotation, int level);

// picture_of for rotations 0..5 (those of the roll tables), looked up in a table filled from
// picture_of when the program starts.
constexpr int kRefRotations = 6;
struct PictureRefs {
  PictureRef ref[kPictureSetCount][kRefRotations][16];
};
extern const PictureRefs picture_refs;
inline PictureRef picture_ref(PictureSetId set, int rotation, int level) {
  return picture_refs.ref[set][rotation][level & 15];
}

// Shift-table entry: the masked word write of one source byte at one pixel phase. Byte 0 of
// each word is the left byte column, byte 1 the one to its right.
struct ShiftEntry {
  uint8_t mask[2];  // 0 bits at the opaque pixels, 1 everywhere else
  uint8_t bits[2];  // the opaque pixels, 0 everywhere else
};
// Indexed [transparent colour][mirrored][phase][source byte].
const ShiftEntry& shift_entry(int transparent, int mirrored, int phase, uint8_t b);

// A picture's header read and checked once: where its bitmaps are, its size, its shift tables
// and its row drawers. A bad header (no rows, or bitmaps past the end of its block) has null
// bitmaps and rooms of -1, so no placement takes the drawers.
struct PictureInfo;
using PictureDrawer = void (*)(uint8_t* first, uint8_t* second, const ShiftEntry* table,
                               const PictureInfo& pi);
struct PictureInfo {
  const uint8_t* even;           // bitmap of the even scanlines, h rows of w bytes
  const uint8_t* odd;            // bitmap of the odd scanlines
  const ShiftEntry* table;       // shift tables of its transparent colour, unmirrored, phase 0
  const PictureDrawer* drawers;  // [both bytes written][variant], for its width
  uint32_t id;                   // block | header offset << 16
  uint16_t w, h;
  int32_t col_room;   // 79 - w: the last byte column its left byte may take with no side clipped
  int32_t line_room;  // kViewLines - 2h: the last line its top may take with no line clipped
};

// The header of every picture of the level tables, read when the program starts: the record
// of level l of picture-set entry e is picture_infos[e * 16 + l].
constexpr int kMaxPictureSetEntries = 128;
constexpr int kPictureInfos = kMaxPictureSetEntries * kLevels;
extern const PictureInfo* const picture_infos;

// Draws picture `index` (0..15) of the first level table of a set: the launch sequence, the
// incoming shot and the lock box are drawn this way.
void draw_set_picture(Game& g, int16_t y, int16_t x, PictureSetId set, int index, Variant variant);
// Draws a picture into the view buffer with its anchor at view column x, scanline y.
void draw_picture(Game& g, int16_t y, int16_t x, uint16_t block, uint16_t picture, Variant variant);
// draw_picture for a reference carrying its start-up record (from picture_of or
// picture_ref): it only places the picture; a reference whose record does not match it is
// drawn by draw_picture.
void draw_picture_ref(Game& g, int16_t y, int16_t x, PictureRef ref, Variant variant);
// The same for a picture in any data block (used by draw_picture and by tests).
void draw_picture_data(ViewBuffer& view, int16_t y, int16_t x, const uint8_t* block_data,
                       uint32_t block_size, uint16_t picture, Variant variant);

}  // namespace vex
