// Ground contact, crash reasons, mission end and the debriefing.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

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

// The debriefing's text of a crash reason and the byte column it is written at.
struct CrashText {
  const char* text;
  uint8_t column;
};
// Text of reason 1..10; any other code gives an empty text.
CrashText crash_text(uint8_t reason);

struct MissionEndState {
  uint16_t buffet = 0;     // 0 or 0xFFFF: the airframe buffets; the view shakes while set
  uint8_t too_fast = 0;    // 0/1: over the speed limit this frame
  uint8_t refuelling = 0;  // 0/1: a refuelling on a landing site is under way
  // Destroyed enemies of this game (counted by the weapons).
  uint16_t kills_aircraft = 0;
  uint16_t kills_sam_sites = 0;
  uint16_t kills_tanks = 0;
};

// Once per frame after the frame is shown: stall, overspeed, ground contact; then the
// throttle is held at 0 while the tanks are empty.
void ground_checks(Game& g);
// The refuelling of one frame on a landing site: up to ten steps of 2 units. The tanks fill
// by 20 a frame and the throttle is held at 0 until they are full.
void refuel(Game& g);
// The debriefing screen after a crash or ejection.
void show_debriefing(Game& g);
// Geo points of the debriefing and the score: where the flight ended, 0 on boggy ground.
uint16_t geo_points(const Game& g);
// Start values of a new game: destroyed aircraft, SAM sites and tanks 0.
void mission_end_start_values(Game& g);

}  // namespace vex
