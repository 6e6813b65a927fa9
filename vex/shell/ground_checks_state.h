// State of the ground checks and the mission end: crash reasons, buffet, kill counters.
#pragma once

#include <cstdint>

namespace vex {

// Why a mission ended (crash_reason of the shell state); 0 while it goes on.
enum CrashReason : uint8_t {
  kCrashNone = 0,
  kCrashWingsRippedOff = 1,    // overspeed with the undercarriage up
  kCrashDescentTooFast = 2,    // touch-down with a descent reading of -2 or less
  kCrashUndercarriageUp = 3,   // touch-down on the belly
  kCrashBankTooSteep = 4,      // touch-down with a wing low
  kCrashBoggyGround = 5,       // touch-down outside the FOFTRAK area
  kCrashUnpreparedGround = 6,  // moving on the ground off a landing site
  kCrashHomeBase = 7,          // a tank reached the home site
  kCrashEnemyFire = 8,         // fourth hit, or the enemy missile
  kCrashEject = 9,             // Esc
  kCrashMountain = 10,         // flew into a terrain feature
};
constexpr int kCrashReasonCount = 10;

struct MissionEndState {
  uint16_t buffet = 0;     // 0 or 0xFFFF: the airframe buffets; the view shakes while set
  uint8_t too_fast = 0;    // 0/1: over the speed limit this frame
  uint8_t refuelling = 0;  // 0/1: a refuelling on a landing site is under way
  // Destroyed enemies of this game (counted by the weapons).
  uint16_t kills_aircraft = 0;
  uint16_t kills_sam_sites = 0;
  uint16_t kills_tanks = 0;
};

}  // namespace vex
