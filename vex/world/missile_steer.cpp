// The steering rule both missiles fly by, square part first, then the local part.
#include "vex/world/objects.h"
#include "vex/world/weapons_steps.h"

namespace vex {

uint32_t steer_axis(uint32_t from, uint32_t to, uint16_t step, uint16_t dead_band) {
  if (!same_square(from, to)) {
    // Towards a target in the negative squares always downwards, as the square parts compare.
    const bool down =
        static_cast<int16_t>(square_part(to)) < 0 || square_part(from) >= square_part(to);
    return down ? from - step : from + step;
  }
  const int32_t d = local_difference(to, from);
  if (d > -dead_band && d < dead_band) return from;
  return d > 0 ? from + step : from - step;
}

uint16_t steer_altitude(uint16_t from, uint16_t to, uint16_t step) {
  const int32_t d = static_cast<int32_t>(to) - from;
  if (d > -step && d < step) return from;
  return static_cast<uint16_t>(d > 0 ? from + step : from - step);
}

bool within(const WorldObject& a, uint32_t x, uint32_t z, uint16_t altitude, int32_t radius,
            int32_t vertical) {
  if (!same_square(a.x, x) || !same_square(a.z, z)) return false;
  const int32_t dx = local_difference(a.x, x);
  const int32_t dz = local_difference(a.z, z);
  const int32_t dy = static_cast<int32_t>(a.obj_altitude) - altitude;
  return dx > -radius && dx < radius && dz > -radius && dz < radius && dy > -vertical &&
         dy < vertical;
}

}  // namespace vex
