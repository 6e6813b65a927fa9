// The program's sound as captured with --wav on headless runs: tones measured from the zero
// crossings, bursts from where the sound starts and stops, each placed by the frame it belongs
// to (a paced frame lasts 125 ms; the first frame's sound is the first sound of the run).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/machine/temp_dir.h"
#include "tests/sound/wav_measure.h"

namespace vex {
namespace {

constexpr size_t kFrame = test::kWavRate / 8;  // samples per 125 ms frame

class SoundRun : public test::InTempDir {
 protected:
  // Runs the script; the capture is in wav_, and frame f starts at sample frame(f).
  void run(const std::string& script, const std::string& extra = "") {
    std::ofstream("script.txt") << script;
    const std::string cmd = std::string("'") + VEX_BINARY +
                            "' --headless --script script.txt --wav sound.wav" + extra +
                            " > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
    wav_ = test::read_wav("sound.wav");
    ASSERT_TRUE(wav_.ok);
    t0_ = test::first_sound(wav_);
    ASSERT_LT(t0_, wav_.s.size());
  }
  size_t frame(size_t f) const { return t0_ + f * kFrame; }
  double tone(size_t f0, size_t f1) const { return test::tone_hz(wav_, frame(f0), frame(f1)); }

  test::Wav wav_;
  size_t t0_ = 0;
};

// PRACTICE as PILOT on the home site: refuel (frames 0-12), nozzles down, throttle held
// open to full (frame 82 on) and the hover climb; then muted from frame 110, with the J beep
// held for half a second from about frame 129.
const char* const kHoverAndMute =
    "wait 300\ntap RIGHT\ntap RIGHT\ntap ENTER\ntap LEFT\ntap ENTER\n"
    "frames 14\ntap 3\ndown P\nframes 70\nup P\nframes 20\n"
    "tap S\nframes 16\ndown J\nwait 500\nup J\nframes 8\n";

TEST_F(SoundRun, EngineFollowsTheThrottleAndMuteSilencesAllButTheJBeep) {
  run(kHoverAndMute);
  EXPECT_NEAR(tone(2, 12), 19.0, 0.3);    // throttle 0
  EXPECT_NEAR(tone(84, 108), 50.0, 0.5);  // throttle 248
  EXPECT_GT(test::peak(wav_, frame(84), frame(108)), 12000);
  // Muted: the engine stops at once and nothing sounds until J.
  EXPECT_TRUE(test::crossings(wav_, frame(110) + 100, frame(127)).empty());
  // The J beep sounds while muted: 2000 Hz from the poll that saw J down to the one that saw
  // it released, then silence again.
  const size_t j = test::first_sound(wav_, frame(127), 3000);
  ASSERT_LT(j, frame(140));
  EXPECT_NEAR(test::tone_hz(wav_, j + 480, j + 20000), 2000.0, 20.0);
  const std::vector<size_t> c = test::crossings(wav_, j, wav_.s.size());
  EXPECT_NEAR((c.back() - j) * 1000.0 / test::kWavRate, 500, 2);
}

TEST_F(SoundRun, CrashSoundsTwentyBurstsBeforeTheDebriefing) {
  // Refuelled on the home site, then Esc: the mission ends at the end of the next frame.
  run("wait 300\ntap RIGHT\ntap RIGHT\ntap ENTER\ntap LEFT\ntap ENTER\n"
      "frames 14\ndown ESC\nframes 1\nup ESC\nwait 3000\n",
      " --trace trace.csv");
  std::ifstream in("trace.csv");
  std::string line, last;
  while (std::getline(in, line)) last = line;
  const size_t frames = std::stoul(last.substr(0, last.find(','))) + 1;
  // The engine up to the last frame's end, then noise, about 2.2 s, then silence.
  EXPECT_NEAR(tone(frames - 4, frames), 19.0, 0.3);
  const std::vector<size_t> c = test::crossings(wav_, frame(frames) + 1, wav_.s.size());
  ASSERT_GT(c.size(), 500u);
  EXPECT_LT((c.front() - frame(frames)) * 1000.0 / test::kWavRate, 2.0);
  EXPECT_NEAR((c.back() - frame(frames)) * 1000.0 / test::kWavRate, 40 * 54.925, 60);
  const std::vector<size_t> h = test::half_cycles(c);
  const auto [lo, hi] = std::minmax_element(h.begin(), h.end());
  EXPECT_GT(*hi, 4 * *lo);  // noise, not a tone
}

TEST_F(SoundRun, StallWarblesAt1000HzInEachFrame) {
  // COMBAT PRACTICE at 16000: throttle closed and the nose held up until the speed is gone
  // (TOO SLOW from frame 101 to 115).
  run("wait 300\ntap RIGHT\ntap ENTER\ntap ENTER\n"
      "frames 5\ndown O\nframes 60\nup O\ndown SLASH\nframes 40\nup SLASH\nframes 40\n");
  EXPECT_NEAR(tone(102, 114), 1000.0, 10.0);
  // In each frame the tone sounds from the second update to the first of the next frame:
  // 105 ms on, 20 ms off.
  for (size_t f = 102; f < 114; ++f) {
    const std::vector<size_t> c = test::crossings(wav_, frame(f), frame(f + 1));
    ASSERT_GT(c.size(), 100u) << f;
    EXPECT_NEAR((c.front() - frame(f)) * 1000.0 / test::kWavRate, 20.0, 1.0) << f;
    EXPECT_NEAR((c.back() - c.front()) * 1000.0 / test::kWavRate, 104.5, 1.0) << f;
  }
}

TEST_F(SoundRun, TooFastSoundsAt2000Hz) {
  // The circuit of the golden flights runs fast in its climb: "TOO FAST" from frame 77 on.
  std::ifstream in(std::string(VEX_SOURCE_DIR) + "/tests/golden/circuit.txt");
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  run(script, " --volume 100");
  EXPECT_NEAR(tone(85, 120), 1193182.0 / 596, 20.0);
  EXPECT_GT(test::peak(wav_, frame(85), frame(120)), 25000);  // full scale at volume 100
}

class CaptureFile : public test::InTempDir {
 protected:
  int run(const std::string& wav) {
    std::ofstream("script.txt")
        << "wait 300\ntap RIGHT\ntap RIGHT\ntap ENTER\ntap LEFT\ntap ENTER\n"
           "frames 20\n";
    const std::string cmd = std::string("'") + VEX_BINARY +
                            "' --headless --script script.txt --wav '" + wav + "' 2> err.txt";
    const int rc = std::system(cmd.c_str());
    std::ifstream e("err.txt");
    err = std::string((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string err;
};

TEST_F(CaptureFile, AnUnwritableCaptureEndsWithStatusFour) {
  EXPECT_EQ(run("no/such/dir/sound.wav"), 4);
  EXPECT_NE(err.find("no/such/dir/sound.wav"), std::string::npos) << err;
  if (std::filesystem::exists("/dev/full")) {  // the disk fills up during the run
    EXPECT_EQ(run("/dev/full"), 4);
    EXPECT_NE(err.find("sound capture '/dev/full'"), std::string::npos) << err;
  }
  EXPECT_EQ(run("ok.wav"), 0);
  EXPECT_TRUE(test::read_wav("ok.wav").ok);
}

}  // namespace
}  // namespace vex
