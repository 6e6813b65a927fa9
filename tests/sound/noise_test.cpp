// The noise of the bursts as the speaker plays it: the generator's values from its seed of 0,
// and each effect's range of pitches, burst by burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/sound/noise.h"
#include "vex/sound/sound.h"

namespace vex {
namespace {

// The divisors the speaker plays, one list per burst (from the gate opening to its closing).
class BurstMachine : public HeadlessMachine {
 public:
  BurstMachine() : HeadlessMachine(MachineOptions{}) {}
  std::vector<std::vector<uint16_t>> bursts;

 protected:
  void on_speaker_change(bool restart) override {
    HeadlessMachine::on_speaker_change(restart);
    if (!speaker_on()) {
      open_ = false;
      return;
    }
    if (!open_) bursts.emplace_back();
    open_ = true;
    bursts.back().push_back(speaker_divisor());
  }

 private:
  bool open_ = false;
};

// x := rotate-right-by-3(x + 0x9248) from 0, and lo + ((hi - lo) x) >> 16 for [256, 4096].
TEST(NoiseGenerator, TheFirstValuesFromASeedOfZero) {
  const uint16_t seeds[] = {0x1249, 0x3492, 0x58DB, 0x7D64, 0x81F5, 0xA287};
  const uint16_t values[] = {530, 1044, 1588, 2136, 2205, 2693};
  uint16_t seed = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(next_noise(&seed, 256, 4096), values[i]) << i;
    EXPECT_EQ(seed, seeds[i]) << i;
  }
}

struct Effect {
  const char* name;
  std::function<void(Game&)> play;
  int bursts;
  std::function<uint16_t(int)> lo, hi;  // of burst k
};

// Every burst starts at the top of its range, then plays the generator's values from 0, and
// its pitches spread over the whole range (the lowest within a twentieth of its bottom).
TEST(NoiseBursts, EachEffectPlaysItsRangeOfPitches) {
  const Effect effects[] = {
      {"cannon",
       [](Game& g) {
         g.s.sound.sound_request = 1;
         sound_update(g);
       },
       1, [](int) { return uint16_t{256}; }, [](int) { return uint16_t{4096}; }},
      {"hit", [](Game& g) { play_hit(g); }, 1, [](int) { return uint16_t{256}; },
       [](int) { return uint16_t{4096}; }},
      {"crash", [](Game& g) { play_crash(g); }, 20, [](int) { return uint16_t{256}; },
       [](int k) { return static_cast<uint16_t>(4096 - 100 * k); }},
      {"bomb impact",
       [](Game& g) {
         g.s.weapons.impact_delay = 2;
         sound_frame_end(g);
       },
       12, [](int k) { return static_cast<uint16_t>(276 + 20 * k); },
       [](int k) { return static_cast<uint16_t>(1020 + 20 * k); }},
  };
  for (const Effect& e : effects) {
    BurstMachine m;
    auto game = std::make_unique<Game>();
    game->m = &m;
    game->s.sound.noise_seed = 0x5555;  // whatever the last burst left
    e.play(*game);
    ASSERT_EQ(static_cast<int>(m.bursts.size()), e.bursts) << e.name;
    for (int k = 0; k < e.bursts; ++k) {
      const std::vector<uint16_t>& d = m.bursts[k];
      const uint16_t lo = e.lo(k), hi = e.hi(k);
      ASSERT_GT(d.size(), 100u) << e.name << " " << k;
      EXPECT_EQ(d[0], kPitHz / hi) << e.name << " " << k;
      const uint16_t first = static_cast<uint16_t>(lo + (((hi - lo) * 0x1249u) >> 16));
      EXPECT_EQ(d[1], kPitHz / first) << e.name << " " << k;
      const auto [low, high] = std::minmax_element(d.begin(), d.end());
      EXPECT_GE(*low, kPitHz / hi) << e.name << " " << k;
      EXPECT_LE(*high, kPitHz / lo) << e.name << " " << k;
      EXPECT_GE(*high, kPitHz / (lo + (hi - lo) / 20)) << e.name << " " << k;
    }
  }
}

}  // namespace
}  // namespace vex
