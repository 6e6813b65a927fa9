// Until the picture generator lands the full-screen pictures are blank.
#include "vex/render/builtin_pictures.h"

namespace vex {

const uint8_t cockpit_picture[kFullPictureBytes] = {};
const uint8_t cockpit_mask[kFullPictureBytes] = {};
const uint8_t menu_picture[kFullPictureBytes] = {};
const uint8_t mission_picture[kFullPictureBytes] = {};
const uint8_t mission_complete_picture[kFullPictureBytes] = {};

}  // namespace vex
