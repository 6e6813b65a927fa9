/*
 * Runs picture sources in two stages. Parser turns a file and its includes into a tree of
 * statements, then Runner walks that tree, evaluates the arguments through Expression and calls
 * the canvas and text functions. Either stage reports a mistake by throwing SourceError, which
 * run_picture_source turns into its error text. Runner keeps pointers into the tree, so the tree
 * must outlive it.
 */
#include "tools/picture_script.h"

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace picture_tool {

namespace {

// The quoted flag keeps text and words apart: red is a colour, but "red" in quotes is accepted
// neither as a colour nor as a number.
struct Token {
  std::string text;
  bool quoted = false;
};

struct Statement {
  std::string where;              // "file:line"
  std::vector<Token> args;        // args[0] is the command
  std::vector<Statement> body;    // of def and repeat
  std::vector<std::string> rows;  // of bitmap
};

// An error in a source, carrying its "file:line: reason".
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being noreturn, it lets a function with a result, such as Expression::factor, end in a call to
// it.
[[noreturn]] void fail(const std::string& where, const std::string& why) {
  throw SourceError(where + ": " + why);
}

// Splits a line at white space, so an expression must be written without spaces: 2+3 is one
// argument, 2 + 3 is three. A '#' inside quotes belongs to the text, elsewhere it ends the line.
// Quotes have no escape character.
std::vector<Token> tokenize(const std::string& line, const std::string& where) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    const char ch = line[i];
    if (ch == '#') break;
    if (std::isspace(static_cast<unsigned char>(ch))) {
      ++i;
      continue;
    }
    if (ch == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) fail(where, "unterminated string");
      out.push_back({line.substr(i + 1, end - i - 1), true});
      i = end + 1;
      continue;
    }
    size_t end = i;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
           line[end] != '#')
      ++end;
    out.push_back({line.substr(i, end - i), false});
    i = end;
  }
  return out;
}

// Counts the includes on the current chain, not in total; the first file is at depth 0. This is
// what stops a source that includes itself.
constexpr int kMaxIncludeDepth = 8;

// Reads a source file into statements, with its blocks nested and its includes inlined.
class Parser {
 public:
  explicit Parser(std::string dir) : dir_(std::move(dir)) {}

  std::vector<Statement> parse_file(const std::string& file, int depth) {
    // Checked before the name is joined to dir_, so that separators or a leading dot cannot lead
    // out of the folder.
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
        file.empty() || file[0] == '.')
      throw SourceError(file + ": a source names another source of its own folder only");
    if (depth > kMaxIncludeDepth) throw SourceError(file + ": includes nest too deep");
    std::ifstream in(dir_ + "/" + file);
    if (!in) throw SourceError(file + ": cannot read");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      // Lets files with CRLF line ends parse like those with LF.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    size_t pos = 0;
    std::vector<Statement> out = parse_block(file, lines, pos, depth, false, "");
    return out;
  }

 private:
  // pos is shared with the caller: a nested call consumes lines up to and including its own 'end',
  // and the caller goes on after it. Each file starts with nested false, so a block must be closed
  // in the file that opened it.
  std::vector<Statement> parse_block(const std::string& file, const std::vector<std::string>& lines,
                                     size_t& pos, int depth, bool nested,
                                     const std::string& opened_at) {
    std::vector<Statement> out;
    while (pos < lines.size()) {
      const std::string where = file + ":" + std::to_string(pos + 1);
      std::vector<Token> args = tokenize(lines[pos], where);
      ++pos;
      if (args.empty()) continue;
      const std::string& cmd = args[0].text;
      if (cmd == "end") {
        if (!nested) fail(where, "'end' without a block");
        return out;
      }
      if (cmd == "include") {
        if (args.size() != 2) fail(where, "include takes one file name");
        // Included statements are spliced in at this place, so their constants and groups are
        // available to the lines that follow. Each keeps its own file and line for errors.
        for (Statement& s : parse_file(args[1].text, depth + 1)) out.push_back(std::move(s));
        continue;
      }
      // cmd still refers to the command word after this move, because moving a vector hands over
      // its elements without relocating them.
      Statement s{where, std::move(args), {}, {}};
      if (cmd == "def" || cmd == "repeat") {
        s.body = parse_block(file, lines, pos, depth, true, where);
      } else if (cmd == "bitmap") {
        bool closed = false;
        // Rows are taken raw, not through tokenize, so '#' starts no comment here. Blank lines add
        // no row, and indentation is stripped, so untouched pixels at the left must be written as
        // '.'.
        while (pos < lines.size()) {
          std::string row = lines[pos++];
          const size_t first = row.find_first_not_of(" \t");
          if (first == std::string::npos) continue;
          row = row.substr(first);
          const size_t last = row.find_last_not_of(" \t");
          row = row.substr(0, last + 1);
          if (row == "end") {
            closed = true;
            break;
          }
          s.rows.push_back(row);
        }
        if (!closed) fail(where, "bitmap without 'end'");
      }
      out.push_back(std::move(s));
    }
    // Reported at the line that opened the block, since the end of the file says nothing about
    // which one is open.
    if (nested) fail(opened_at, "block without 'end'");
    return out;
  }

  std::string dir_;
};

// Evaluates integer expressions over the constants of `let`.
class Expression {
 public:
  // Keeps references only, so the text, constants and position must outlive the object;
  // Runner::num uses it within a single statement.
  Expression(const std::string& text, const std::map<std::string, int>& vars,
             const std::string& where)
      : s_(text), vars_(vars), where_(where) {}

  // Descends from sum to product to factor, which gives * and / their precedence: 2+3*4 adds 2 and
  // the product 12, giving 14. All the text must be used up, so a stray character, as in 3), is an
  // error.
  int value() {
    const long v = sum();
    if (i_ != s_.size()) fail(where_, "bad number '" + s_ + "'");
    return static_cast<int>(v);
  }

 private:
  long sum() {
    long v = product();
    while (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) {
      const char op = s_[i_++];
      const long r = product();
      v = op == '+' ? v + r : v - r;
      check(v);
    }
    return v;
  }
  long product() {
    long v = factor();
    while (i_ < s_.size() && (s_[i_] == '*' || s_[i_] == '/')) {
      const char op = s_[i_++];
      const long r = factor();
      if (op == '/' && r == 0) fail(where_, "division by zero in '" + s_ + "'");
      // Division drops the fraction towards zero and runs left to right: 7/2*2 is 6, and -7/2 is
      // -3.
      v = op == '*' ? v * r : v / r;
      check(v);
    }
    return v;
  }
  long factor() {
    if (i_ >= s_.size()) fail(where_, "bad number '" + s_ + "'");
    const char ch = s_[i_];
    if (ch == '-') {
      ++i_;
      // The sign binds to the next factor alone, so 2*-3 is accepted and gives -6.
      return -factor();
    }
    if (ch == '(') {
      ++i_;
      const long v = sum();
      if (i_ >= s_.size() || s_[i_] != ')') fail(where_, "missing ')' in '" + s_ + "'");
      ++i_;
      return v;
    }
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      long v = 0;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
        v = v * 10 + (s_[i_++] - '0');
        // Checking after each digit stops a long number before it can overflow.
        check(v);
      }
      return v;
    }
    if (std::isalpha(static_cast<unsigned char>(ch)) || ch == '_') {
      const size_t start = i_;
      while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_'))
        ++i_;
      const std::string name = s_.substr(start, i_ - start);
      auto it = vars_.find(name);
      if (it == vars_.end()) fail(where_, "unknown constant '" + name + "'");
      return it->second;
    }
    fail(where_, "bad number '" + s_ + "'");
  }
  void check(long v) {
    if (v > 1000000 || v < -1000000) fail(where_, "number out of range in '" + s_ + "'");
  }

  const std::string& s_;
  const std::map<std::string, int>& vars_;
  const std::string& where_;
  size_t i_ = 0;
};

// depth_ rises for both use and repeat, but only use tests it. That is enough, as only a group can
// call itself; repeats nest no deeper than the source writes them.
constexpr int kMaxUseDepth = 16;
constexpr int kMaxRepeat = 1000;

// Executes statements in order. Constants and groups live in one scope for the whole run, so a let
// inside a group still holds after the group ends; only the offset is restored.
class Runner {
 public:
  Runner(Canvas& canvas, const LargeFont& font) : c_(canvas), font_(font) {}

  void run(const std::vector<Statement>& list) {
    for (const Statement& s : list) run_one(s);
  }

 private:
  // Does not check i against the argument count, so need or an equivalent test must come first.
  int num(const Statement& s, size_t i) {
    const Token& t = s.args[i];
    if (t.quoted) fail(s.where, "expected a number, got a string");
    return Expression(t.text, vars_, s.where).value();
  }
  // Positions go through x and y, which add the offset of the enclosing groups; radii, steps,
  // scales and counts go through num and do not move.
  int x(const Statement& s, size_t i) { return num(s, i) + ox_; }
  int y(const Statement& s, size_t i) { return num(s, i) + oy_; }

  uint8_t colour(const Statement& s, size_t i) {
    const Token& t = s.args[i];
    static const std::map<std::string, uint8_t> names = {
        {"black", 0}, {"cyan", 1},  {"red", 2},      {"brown", 2}, {"ground", 2},
        {"grey", 3},  {"white", 3}, {"view", kView}, {"v", kView}};
    // Names are looked up before constants, so a constant called v cannot replace the view colour
    // here. The window colour can be given only by name, as numbers stop at 3.
    auto it = names.find(t.text);
    if (!t.quoted && it != names.end()) return it->second;
    const int v = num(s, i);
    if (v < 0 || v > 3) fail(s.where, "colour must be 0..3, got " + std::to_string(v));
    return static_cast<uint8_t>(v);
  }

  const std::string& str(const Statement& s, size_t i) {
    if (!s.args[i].quoted) fail(s.where, "expected a quoted text");
    return s.args[i].text;
  }

  void need(const Statement& s, size_t n) {
    if (s.args.size() != n + 1)
      fail(s.where, "'" + s.args[0].text + "' takes " + std::to_string(n) + " arguments");
  }

  // err is bound by reference, so what the draw call in the same argument list puts into it is
  // seen here.
  void text_result(const Statement& s, bool ok, const std::string& err) {
    if (!ok) fail(s.where, err);
  }

  void run_one(const Statement& s) {
    const std::string& cmd = s.args[0].text;
    std::string err;
    if (cmd == "let") {
      need(s, 2);
      const std::string& name = s.args[1].text;
      if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        fail(s.where, "bad constant name '" + name + "'");
      // The value is worked out now, so changing a constant later does not alter others computed
      // from it. A name may be set again, and let n n+1 counts up.
      vars_[name] = num(s, 2);
    } else if (cmd == "fill") {
      need(s, 1);
      // Uses fixed corners without the offset, so it covers the whole canvas even inside a moved
      // group.
      fill_rect(c_, 0, 0, kWidth - 1, kHeight - 1, colour(s, 1));
    } else if (cmd == "rect") {
      need(s, 5);
      fill_rect(c_, x(s, 1), y(s, 2), x(s, 3), y(s, 4), colour(s, 5));
    } else if (cmd == "frame") {
      need(s, 5);
      frame_rect(c_, x(s, 1), y(s, 2), x(s, 3), y(s, 4), colour(s, 5));
    } else if (cmd == "bevel") {
      need(s, 6);
      bevel_rect(c_, x(s, 1), y(s, 2), x(s, 3), y(s, 4), colour(s, 5), colour(s, 6));
    } else if (cmd == "dither") {
      need(s, 6);
      dither_rect(c_, x(s, 1), y(s, 2), x(s, 3), y(s, 4), colour(s, 5), colour(s, 6));
    } else if (cmd == "line") {
      need(s, 5);
      draw_line(c_, x(s, 1), y(s, 2), x(s, 3), y(s, 4), colour(s, 5));
    } else if (cmd == "dots") {
      need(s, 6);
      const int step = num(s, 5);
      if (step < 1) fail(s.where, "dot step must be 1 or more");
      draw_dotted_line(c_, x(s, 1), y(s, 2), x(s, 3), y(s, 4), step, colour(s, 6));
    } else if (cmd == "pixel") {
      need(s, 3);
      c_.set(x(s, 1), y(s, 2), colour(s, 3));
    } else if (cmd == "poly") {
      // Three points need 8 tokens: the command, the colour and six coordinates. After the first
      // two the count must be even.
      if (s.args.size() < 8 || (s.args.size() - 2) % 2 != 0)
        fail(s.where, "poly takes a colour and three or more points");
      std::vector<Point> pts;
      for (size_t i = 2; i < s.args.size(); i += 2) pts.push_back({x(s, i), y(s, i + 1)});
      fill_polygon(c_, pts, colour(s, 1));
    } else if (cmd == "ellipse" || cmd == "ring" || cmd == "dring") {
      need(s, 5);
      const int rx = num(s, 3);
      const int ry = num(s, 4);
      if (rx < 0 || ry < 0) fail(s.where, "radii must not be negative");
      if (cmd == "ellipse") fill_ellipse(c_, x(s, 1), y(s, 2), rx, ry, colour(s, 5));
      else if (cmd == "ring") ring_ellipse(c_, x(s, 1), y(s, 2), rx, ry, colour(s, 5));
      else dotted_ring_ellipse(c_, x(s, 1), y(s, 2), rx, ry, colour(s, 5));
    } else if (cmd == "text" || cmd == "ctext") {
      need(s, 4);
      const std::string& t = str(s, 4);
      const int left = cmd == "text" ? x(s, 1) : x(s, 1) - small_text_width(t) / 2;
      text_result(s, draw_small_text(c_, left, y(s, 2), colour(s, 3), t, err), err);
    } else if (cmd == "large" || cmd == "clarge") {
      need(s, 4);
      const std::string& t = str(s, 4);
      const int left = cmd == "large" ? x(s, 1) : x(s, 1) - large_text_width(font_, t, 1) / 2;
      text_result(s, draw_large_text(c_, font_, left, y(s, 2), 1, colour(s, 3), t, err), err);
    } else if (cmd == "big" || cmd == "cbig") {
      need(s, 5);
      const int scale = num(s, 3);
      if (scale < 1 || scale > 16) fail(s.where, "scale must be 1..16");
      const std::string& t = str(s, 5);
      const int left = cmd == "big" ? x(s, 1) : x(s, 1) - large_text_width(font_, t, scale) / 2;
      text_result(s, draw_large_text(c_, font_, left, y(s, 2), scale, colour(s, 4), t, err), err);
    } else if (cmd == "bitmap") {
      need(s, 2);
      const int bx = x(s, 1);
      const int by = y(s, 2);
      // Rows may differ in length; pixels past a short row's end stay untouched, as with '.'.
      for (size_t r = 0; r < s.rows.size(); ++r)
        for (size_t i = 0; i < s.rows[r].size(); ++i) {
          const char ch = s.rows[r][i];
          if (ch == '.') continue;
          if (ch >= '0' && ch <= '3') c_.set(bx + int(i), by + int(r), uint8_t(ch - '0'));
          else if (ch == 'v') c_.set(bx + int(i), by + int(r), kView);
          else fail(s.where, std::string("bitmap pixel '") + ch + "' is not 0-3, v or '.'");
        }
    } else if (cmd == "def") {
      need(s, 1);
      // Only records the body; its commands are checked when used. A second def of a name replaces
      // the first, and names inside a body are resolved at use, so a group may use one defined
      // after it.
      defs_[s.args[1].text] = &s.body;
    } else if (cmd == "use") {
      need(s, 3);
      auto it = defs_.find(s.args[1].text);
      if (it == defs_.end()) fail(s.where, "no group named '" + s.args[1].text + "'");
      if (depth_ >= kMaxUseDepth) fail(s.where, "groups nest too deep");
      const int dx = num(s, 2);
      const int dy = num(s, 3);
      moved(dx, dy, *it->second);
    } else if (cmd == "repeat") {
      need(s, 3);
      const int n = num(s, 1);
      if (n < 0 || n > kMaxRepeat) fail(s.where, "repeat count must be 0..1000");
      const int dx = num(s, 2);
      const int dy = num(s, 3);
      // The first copy is not moved: with N 3 and DX 20 the copies lie at 0, 20 and 40. Count and
      // distances are read once, so a let in the body does not change them.
      for (int k = 0; k < n; ++k) moved(dx * k, dy * k, s.body);
    } else {
      fail(s.where, "unknown command '" + cmd + "'");
    }
  }

  // Offsets add up: a use at 10, 0 inside a group used at 100, 50 draws at 110, 50. A thrown error
  // skips the restoring, which does no harm because the Runner is then discarded.
  void moved(int dx, int dy, const std::vector<Statement>& body) {
    ox_ += dx;
    oy_ += dy;
    ++depth_;
    run(body);
    --depth_;
    ox_ -= dx;
    oy_ -= dy;
  }

  Canvas& c_;
  const LargeFont& font_;
  std::map<std::string, int> vars_;
  std::map<std::string, const std::vector<Statement>*> defs_;
  int ox_ = 0;
  int oy_ = 0;
  int depth_ = 0;
};

}  // namespace

// Parsing finishes before anything is drawn, so a block or include error leaves the canvas as it
// was, while an error during the run leaves the shapes drawn so far. Exceptions other than
// SourceError pass to the caller.
bool run_picture_source(const std::string& dir, const std::string& file, const LargeFont& font,
                        Canvas& canvas, std::string& error) {
  try {
    Parser parser(dir);
    const std::vector<Statement> program = parser.parse_file(file, 0);
    Runner runner(canvas, font);
    runner.run(program);
  } catch (const SourceError& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace picture_tool
