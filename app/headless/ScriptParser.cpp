/*
 * Turns script text into a list of typed commands, or into one error that carries the number of
 * its line. ParseScript cuts the text into lines, drops comments, splits what is left into words
 * and looks the first word up in a table of kinds, argument counts and usage texts. The count is
 * checked before ReadArguments runs, which lets that function index its arguments freely. Words
 * stay views into the caller's text during the parse, and only the texts kept in a command are
 * copied, so the result outlives the script text.
 */
#include "app/headless/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <vector>

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// ReadArguments spells these limits out as 1080 and 1920 in its error texts, so change both
// together.
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

// The words are views into `line`, not copies; ParseScript relies on that when it measures where a
// message text starts and ends.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line leave nothing after them: for "back " the second round has start
    // = i = 5, and no empty word is added.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be the number: "2.5" stops at the point and "3x" at the x, so `end` falls
// short and both are refused. Overflow comes back through `ec`.
std::optional<int> WholeNumber(std::string_view word, int min, int max) {
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> Number(std::string_view word, double min, double max) {
  double value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars also reads "inf" and "nan", and a NaN would slip through both range checks because
  // every comparison with it is false.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < min ||
      value > max)
    return std::nullopt;
  return value;
}

// A command with kRestOfLine arguments takes the rest of its line as one text.
constexpr int kRestOfLine = -1;

// `arguments` is an exact count, or kRestOfLine. `usage` is quoted when the count is wrong.
struct Grammar {
  Kind kind;
  int arguments;
  const char* usage;
};

// Built on the first call and kept. The keys are views of string literals, so they stay valid as
// long as the map does.
const std::map<std::string_view, Grammar>& Commands() {
  static const std::map<std::string_view, Grammar> commands = {
      {"frames", {Kind::Frames, 1, "frames N"}},
      {"seconds", {Kind::Seconds, 1, "seconds S"}},
      {"press", {Kind::Press, 2, "press X Y"}},
      {"move", {Kind::Move, 2, "move X Y"}},
      {"release", {Kind::Release, 2, "release X Y"}},
      {"drag", {Kind::Drag, 3, "drag SLOT ROW COL"}},
      {"tap", {Kind::Tap, 1, "tap NAME"}},
      {"back", {Kind::Back, 0, "back"}},
      {"pause-app", {Kind::PauseApp, 0, "pause-app"}},
      {"resume-app", {Kind::ResumeApp, 0, "resume-app"}},
      {"state", {Kind::State, 0, "state"}},
      {"shot", {Kind::Shot, 1, "shot FILE.png"}},
      {"video-paid", {Kind::VideoPaid, 0, "video-paid"}},
      {"open", {Kind::Open, 1, "open TEMPLATE"}},
      {"ads", {Kind::Ads, 0, "ads"}},
      {"inspector", {Kind::Inspector, 0, "inspector"}},
      {"ad-close", {Kind::AdClose, 0, "ad-close"}},
      {"message", {Kind::Message, kRestOfLine, "message TITLE | CONTENT"}},
      {"prop", {Kind::Prop, 1, "prop row|bomb"}},
      {"aim", {Kind::Aim, 2, "aim ROW COL"}},
  };
  return commands;
}

// Fills `command` from its arguments; an empty answer means they were good.
std::string ReadArguments(ScriptCommand& command, const std::vector<std::string_view>& args) {
  auto bad = [&](const char* what, std::string_view got) { return fmt::format("expected {}, got '{}'", what, got); };
  switch (command.kind) {
    case Kind::Frames: {
      auto n = WholeNumber(args[0], 0, 1'000'000);
      if (!n) return bad("a whole number of frames from 0 to 1000000", args[0]);
      command.count = *n;
      return {};
    }
    case Kind::Seconds: {
      auto s = Number(args[0], 0, 100'000);
      if (!s) return bad("seconds from 0 to 100000", args[0]);
      command.seconds = *s;
      return {};
    }
    case Kind::Press:
    case Kind::Move:
    case Kind::Release: {
      auto x = Number(args[0], 0, kReferenceWidth);
      if (!x) return bad("X from 0 to 1080", args[0]);
      auto y = Number(args[1], 0, kReferenceHeight);
      if (!y) return bad("Y from 0 to 1920", args[1]);
      command.x = static_cast<float>(*x);
      command.y = static_cast<float>(*y);
      return {};
    }
    case Kind::Drag: {
      auto slot = WholeNumber(args[0], 0, 2);
      if (!slot) return bad("a tray slot 0, 1 or 2", args[0]);
      auto row = WholeNumber(args[1], 0, 7);
      if (!row) return bad("a board row from 0 to 7", args[1]);
      auto column = WholeNumber(args[2], 0, 7);
      if (!column) return bad("a board column from 0 to 7", args[2]);
      command.slot = *slot;
      command.row = *row;
      command.column = *column;
      return {};
    }
    case Kind::Aim: {
      auto row = WholeNumber(args[0], 0, 7);
      if (!row) return bad("a board row from 0 to 7", args[0]);
      auto column = WholeNumber(args[1], 0, 7);
      if (!column) return bad("a board column from 0 to 7", args[1]);
      command.row = *row;
      command.column = *column;
      return {};
    }
    case Kind::Prop:
      if (args[0] != "row" && args[0] != "bomb") return bad("row or bomb", args[0]);
      command.text = std::string(args[0]);
      return {};
    case Kind::Tap:
    case Kind::Open:
      command.text = std::string(args[0]);
      return {};
    case Kind::Shot:
      // Five characters is the shortest name with something before ".png"; the size test also
      // comes first to keep size() - 4 from wrapping below zero. The match is case-sensitive, so
      // "a.PNG" is refused.
      if (args[0].size() < 5 || args[0].substr(args[0].size() - 4) != ".png") return bad("a FILE.png", args[0]);
      command.text = std::string(args[0]);
      return {};
    // Kinds without arguments need no reading, and ParseScript takes the text of a message itself.
    default:
      return {};
  }
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
  ScriptParseResult result;
  int lineNumber = 0;
  size_t pos = 0;
  // With `<=`, a text that ends in a newline gives one last empty line: "back\n" has size 5, its
  // second round starts at pos 5, and the loop then breaks.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The cut is made before the words are split, so a '#' inside a message text or a file name
    // ends the line as well.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    // Commands read so far are dropped, so a failed result never holds part of a script.
    auto fail = [&](std::string message) {
      result.commands.clear();
      result.errorLine = lineNumber;
      result.error = fmt::format("line {}: {}", lineNumber, message);
      return result;
    };
    auto it = Commands().find(words[0]);
    if (it == Commands().end()) return fail(fmt::format("unknown command '{}'", words[0]));
    const Grammar& grammar = it->second;
    const int given = static_cast<int>(words.size()) - 1;
    if (grammar.arguments == kRestOfLine) {
      if (given == 0) return fail(fmt::format("{}: expected a text ({})", words[0], grammar.usage));
      ScriptCommand command;
      command.kind = grammar.kind;
      command.line = lineNumber;
      // Offsets from the first to the last word keep the spacing between them: in "message  Hi | a
      // b" they are 9 and 18, and both blanks before the b survive.
      const size_t from = static_cast<size_t>(words[1].data() - line.data());
      const size_t to = static_cast<size_t>(words.back().data() + words.back().size() - line.data());
      command.text = std::string(line.substr(from, to - from));
      result.commands.push_back(std::move(command));
      if (end == text.size()) break;
      continue;
    }
    if (given != grammar.arguments)
      return fail(fmt::format("{}: expected {} argument{} ({}), got {}", words[0], grammar.arguments,
                              grammar.arguments == 1 ? "" : "s", grammar.usage, given));
    ScriptCommand command;
    command.kind = grammar.kind;
    command.line = lineNumber;
    std::vector<std::string_view> args(words.begin() + 1, words.end());
    if (std::string problem = ReadArguments(command, args); !problem.empty())
      return fail(fmt::format("{}: {}", words[0], problem));
    result.commands.push_back(std::move(command));
    if (end == text.size()) break;
  }
  return result;
}

}  // namespace app
