// The manual pages and the programs' --help name the same options, both ways.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>

namespace vex {
namespace {

using Names = std::set<std::string>;

std::string help_of(const std::string& program) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("'" + program + "' --help").c_str(), "r"), pclose);
  char buf[4096];
  for (size_t n; p && (n = std::fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
  return out;
}

// Every "--name" in a text (roff writes each dash as "\-").
Names options_in(const std::string& text, const std::string& dash) {
  Names names;
  const std::regex option(dash + dash + "([a-z][a-z0-9-]*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

// The OPTIONS section of a manual page: from ".SH OPTIONS" to the next section.
std::string options_section(const std::string& page) {
  const size_t from = page.find("\n.SH OPTIONS\n");
  if (from == std::string::npos) return "";
  const size_t to = page.find("\n.SH ", from + 1);
  return page.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST(ManPages, EachNamesTheOptionsItsProgramsHelpNamesAndNoOthers) {
  struct Case {
    const char* program;
    const char* page;
  } cases[] = {
      {VEX_BINARY, VEX_SOURCE_DIR "/docs/man/vex.6"},
      {VEX_LAUNCHER, VEX_SOURCE_DIR "/docs/man/launcher.6"},
  };
  for (const Case& c : cases) {
    std::ifstream in(c.page);
    const std::string page((std::istreambuf_iterator<char>(in)), {});
    const Names in_help = options_in(help_of(c.program), "-");
    const Names in_page = options_in(options_section(page), "\\\\-");
    ASSERT_GE(in_help.size(), 5u) << c.program;
    EXPECT_EQ(in_page, in_help) << c.page;
    // The synopsis too.
    const std::string synopsis = page.substr(0, page.find("\n.SH DESCRIPTION"));
    EXPECT_EQ(options_in(synopsis, "\\\\-"), in_help) << c.page;
  }
}

}  // namespace
}  // namespace vex
