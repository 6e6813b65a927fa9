/*
 * Feeds made-up command lines to the option parser and checks how each ends: ready to run with the
 * options filled in, done with status 0 after printing to stdout, or refused with status 2 and a
 * message on stderr. One helper makes the call with both streams captured, so a test can check the
 * text along with the result. Each call starts from fresh options, so nothing carries over between
 * command lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/options.h"

namespace vex {
namespace {

struct Parsed {
  OptionsResult result;
  MachineOptions opts;
  std::string out, err;
};

// Takes the list by value because it adds the program name in front and hands out writable
// pointers into the strings. The list must not change once those pointers are taken.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "vex");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Parsed p;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  p.result = parse_options(static_cast<int>(argv.size()), argv.data(), &p.opts);
  p.out = testing::internal::GetCapturedStdout();
  p.err = testing::internal::GetCapturedStderr();
  return p;
}

TEST(Options, GoodCommandLines) {
  Parsed p = parse({});
  EXPECT_EQ(p.result, OptionsResult::Run);
  EXPECT_FALSE(p.opts.headless);
  EXPECT_TRUE(p.opts.ega);  // the default adapter is an EGA
  // "--scale 0" is refused below, so 0 here can only mean that no scale was given.
  EXPECT_EQ(p.opts.scale, 0);
  EXPECT_FALSE(p.opts.fullscreen);
  EXPECT_EQ(p.opts.volume, 50);
  EXPECT_TRUE(p.opts.wav_path.empty());

  p = parse({"--headless", "--script", "in.txt", "--trace", "out.csv", "--objects", "w.csv",
             "--adapter", "cga", "--scale", "3", "--fullscreen", "--wav", "out.wav", "--volume",
             "0"});
  EXPECT_EQ(p.opts.wav_path, "out.wav");
  EXPECT_EQ(p.opts.volume, 0);
  EXPECT_EQ(p.result, OptionsResult::Run);
  EXPECT_TRUE(p.opts.headless);
  EXPECT_EQ(p.opts.script_path, "in.txt");
  EXPECT_EQ(p.opts.trace_path, "out.csv");
  EXPECT_EQ(p.opts.objects_path, "w.csv");
  EXPECT_FALSE(p.opts.ega);
  EXPECT_EQ(p.opts.scale, 3);
  EXPECT_TRUE(p.opts.fullscreen);
  EXPECT_TRUE(p.out.empty() && p.err.empty());

  // The last of a repeated option wins: cga is set, then ega replaces it.
  p = parse({"--adapter", "cga", "--adapter", "ega"});
  EXPECT_TRUE(p.opts.ega);
}

TEST(Options, HelpAndVersionEndWithStatusZero) {
  Parsed p = parse({"--help"});
  EXPECT_EQ(p.result, OptionsResult::Exit0);
  EXPECT_EQ(p.out.rfind("usage: vex", 0), 0u);
  for (const char* o : {"--headless", "--script", "--trace", "--wav", "--adapter", "--scale",
                        "--fullscreen", "--volume", "--version"})
    EXPECT_NE(p.out.find(o), std::string::npos) << o;
  p = parse({"--version"});
  EXPECT_EQ(p.result, OptionsResult::Exit0);
  EXPECT_EQ(p.out.rfind("vex ", 0), 0u);
}

TEST(Options, ABadOptionPrintsOneLineNamingItAndEndsWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    // A bad value is named itself, as '17' for "--scale 17"; a missing or empty value has its
    // option named instead, as '--trace'.
    const char* named;
  } cases[] = {
      {{"--bogus"}, "'--bogus'"},
      {{"--headless", "-h"}, "'-h'"},
      {{"game.exe"}, "'game.exe'"},
      {{"--scale"}, "'--scale'"},
      {{"--scale", "0"}, "'0'"},
      {{"--scale", "17"}, "'17'"},
      {{"--scale", "2x"}, "'2x'"},
      {{"--adapter", "vga"}, "'vga'"},
      {{"--adapter"}, "'--adapter'"},
      {{"--script"}, "'--script'"},
      {{"--trace", ""}, "'--trace'"},
      {{"--objects"}, "'--objects'"},
      {{"--wav"}, "'--wav'"},
      {{"--volume", "101"}, "'101'"},
      {{"--volume", "-1"}, "'-1'"},
      {{"--volume"}, "'--volume'"},
      // Control bytes are quoted, never echoed: the message stays one line.
      {{"--bad\nline"}, "'--bad\\x0aline'"},
      {{"--scale", "2\n3"}, "'2\\x0a3'"},
      {{"--adapter", "\x1b[2J"}, "'\\x1b[2J'"},
      {{"game\rexe"}, "'game\\x0dexe'"},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.args);
    EXPECT_EQ(p.result, OptionsResult::Exit2) << c.named;
    EXPECT_NE(p.err.find(c.named), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("vex --help"), std::string::npos) << p.err;
    // The first newline must also be the last character. An empty message would pass this line, as
    // both sides would then be npos, but it fails the two searches above.
    EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << p.err;  // one line
    EXPECT_TRUE(p.out.empty());
  }
}

}  // namespace
}  // namespace vex
