// Frame timer, frame pacing and the start-up speed calibration.
#pragma once

#include <cstdint>

#include "vex/platform/timer_state.h"

namespace vex {

struct Game;

void timer_start(Game& g);
void timer_stop(Game& g);
void frame_pace(Game& g);
void speed_calibrate(Game& g);

}  // namespace vex

namespace vex {
// The arithmetic of timer_stop over a latched channel-0 count and the tick count now.
void timer_compute(TimerState& t, uint16_t count, uint16_t ticks_now);
// How many 5 ms padding units a frame of t_ms milliseconds gets.
uint16_t frame_pad_units(uint32_t t_ms);
// The calibration's verdict on a measurement: slow when it took 400 ms or more.
bool measured_slow(const TimerState& t);
}  // namespace vex
