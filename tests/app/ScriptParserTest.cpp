/*
 * Feeds tables of script text and command-line words to the headless driver's two readers and
 * checks what comes back. A good script line must yield one command with the listed values, and a
 * bad one an error that names its line and leaves no commands. The option cases share that shape:
 * an empty expected error marks a good command line, other text must occur somewhere in the
 * message. Every case sets its input as a SCOPED_TRACE, so a failure shows which row it came from.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/headless/HeadlessOptions.h"
#include "app/headless/ScriptParser.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// Rows fill these fields by position, so reaching a late field means writing out the ones before
// it: the tap row has seven zeros between its kind and its word. Moving a field shifts the values
// of existing rows, often without a compile error.
struct GoodLine {
  const char* text;
  Kind kind;
  int count = 0;
  double seconds = 0;
  float x = 0, y = 0;
  int slot = 0, row = 0, column = 0;
  const char* word = "";
};

TEST(ScriptParserTest, ReadsEveryCommandWithItsArguments) {
  // The last two rows hold the spacing rules. A message loses its outer blanks and its # note but
  // keeps double spaces inside, and its backslash and n stay two characters. The frames row shows
  // that tabs, repeated blanks and a carriage return at the end do no harm.
  const GoodLine table[] = {
      {"frames 120", Kind::Frames, 120},
      {"frames 0", Kind::Frames, 0},
      {"seconds 2.5", Kind::Seconds, 0, 2.5},
      {"press 540 960", Kind::Press, 0, 0, 540, 960},
      {"move 0 1920", Kind::Move, 0, 0, 0, 1920},
      {"release 1079.5 0", Kind::Release, 0, 0, 1079.5f, 0},
      {"drag 2 7 0", Kind::Drag, 0, 0, 0, 0, 2, 7, 0},
      {"tap UIPause/Retry", Kind::Tap, 0, 0, 0, 0, 0, 0, 0, "UIPause/Retry"},
      {"back", Kind::Back},
      {"pause-app", Kind::PauseApp},
      {"resume-app", Kind::ResumeApp},
      {"state", Kind::State},
      {"shot out/board.png", Kind::Shot, 0, 0, 0, 0, 0, 0, 0, "out/board.png"},
      {"video-paid", Kind::VideoPaid},
      {"ads", Kind::Ads},
      {"inspector", Kind::Inspector},
      {"ad-close", Kind::AdClose},
      {"open KVQuitWindow", Kind::Open, 0, 0, 0, 0, 0, 0, 0, "KVQuitWindow"},
      {"message  Upgrade | A new  version \\n now!  # note", Kind::Message, 0, 0, 0, 0, 0, 0, 0,
       "Upgrade | A new  version \\n now!"},
      {"  \tframes   3   # trailing comment\r", Kind::Frames, 3},
  };
  for (const GoodLine& g : table) {
    SCOPED_TRACE(g.text);
    ScriptParseResult r = ParseScript(g.text);
    ASSERT_TRUE(r.Ok()) << r.error;
    // Must stay an ASSERT: the next line indexes the first command, which an empty list does not
    // have.
    ASSERT_EQ(r.commands.size(), 1u);
    const ScriptCommand& c = r.commands[0];
    EXPECT_EQ(c.kind, g.kind);
    EXPECT_EQ(c.line, 1);
    // From here on the fields a command does not use are compared too, and must still hold zero or
    // an empty text.
    EXPECT_EQ(c.count, g.count);
    EXPECT_DOUBLE_EQ(c.seconds, g.seconds);
    EXPECT_FLOAT_EQ(c.x, g.x);
    EXPECT_FLOAT_EQ(c.y, g.y);
    EXPECT_EQ(c.slot, g.slot);
    EXPECT_EQ(c.row, g.row);
    EXPECT_EQ(c.column, g.column);
    EXPECT_EQ(c.text, g.word);
  }
}

TEST(ScriptParserTest, SkipsBlankAndCommentLinesButCountsThem) {
  ScriptParseResult r = ParseScript("# warm up\n\nframes 10\n   \n# look\nstate\n");
  ASSERT_TRUE(r.Ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 2u);
  // Lines count from 1 with the skipped ones included: comment, blank, frames on 3, blanks,
  // comment, state on 6.
  EXPECT_EQ(r.commands[0].line, 3);
  EXPECT_EQ(r.commands[1].line, 6);
  EXPECT_TRUE(ParseScript("").Ok());
}

struct BadLine {
  const char* text;
  const char* says;
};

TEST(ScriptParserTest, ABadLineStopsTheParseWithItsLineNumber) {
  // The range rows sit just past the edge: X 1081 fails where 1080 is the limit, row 8 where 7 is.
  // 99999999999 does not fit a 32-bit int and must be refused, not wrapped.
  const BadLine table[] = {
      {"jump 3", "unknown command 'jump'"},
      {"Frames 3", "unknown command 'Frames'"},
      {"frames", "expected 1 argument"},
      {"frames 1 2", "expected 1 argument"},
      {"frames -1", "got '-1'"},
      {"frames 2.5", "got '2.5'"},
      {"frames 10x", "got '10x'"},
      {"frames 99999999999", "got '99999999999'"},
      {"seconds -0.5", "got '-0.5'"},
      {"seconds nan", "got 'nan'"},
      {"press 540", "expected 2 arguments"},
      {"press 1081 10", "X from 0 to 1080"},
      {"move 10 1921", "Y from 0 to 1920"},
      {"release -1 0", "X from 0 to 1080"},
      {"drag 3 0 0", "a tray slot 0, 1 or 2"},
      {"drag 0 8 0", "a board row from 0 to 7"},
      {"drag 0 0 -1", "a board column from 0 to 7"},
      {"drag 0 0", "expected 3 arguments"},
      {"tap", "expected 1 argument"},
      {"back now", "expected 0 arguments"},
      {"shot picture.jpg", "a FILE.png"},
      {"shot .png", "a FILE.png"},
      {"open", "expected 1 argument"},
      {"message   ", "message: expected a text"},
  };
  for (const BadLine& b : table) {
    SCOPED_TRACE(b.text);
    // The bad line comes third, after a good command and a comment. The good one before it proves
    // that commands already read are dropped.
    ScriptParseResult r = ParseScript(std::string("frames 1\n# fine so far\n") + b.text + "\nstate\n");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.errorLine, 3);
    EXPECT_TRUE(r.commands.empty()) << "a bad script runs nothing";
    // rfind from position 0 can match at the start alone, so this is a starts-with test.
    EXPECT_EQ(r.error.rfind("line 3: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(b.says), std::string::npos) << r.error;
  }
}

struct OptionCase {
  std::vector<std::string> args;
  const char* error;  // "" for a good command line
};

TEST(HeadlessOptionsTest, ReadsTheCommandLineAndNamesWhatIsWrong) {
  // A bare --shot is accepted when --out names the file, and refused when nothing does. --ads may
  // also stand without a value, even with another option right after it.
  const OptionCase table[] = {
      {{}, ""},
      {{"--data-dir", "/tmp/x", "--seed", "42", "--script", "s.txt"}, ""},
      {{"--bot", "greedy", "--moves", "30"}, ""},
      {{"--shot", "a.png", "--size", "540x960", "--script", "s.txt"}, ""},
      {{"--shot", "--script", "s.txt", "--out", "a.png"}, ""},
      {{"--ads", "storm", "--ad-config", "doc.json"}, ""},
      {{"--ad-config", "doc.json"}, ""},
      {{"--ads", "--seed", "7"}, ""},
      {{"--video-ready"}, "unknown option or missing value: '--video-ready'"},
      {{"--seed", "x"}, "--seed"},
      {{"--seed"}, "missing value"},
      {{"--bot", "clever"}, "only 'greedy'"},
      {{"--moves", "-3"}, "--moves"},
      {{"--size", "540"}, "--size"},
      {{"--size", "4x4"}, "--size"},
      {{"--shot", "a.jpg"}, "FILE.png"},
      {{"--shot"}, "--shot needs"},
      {{"--fast", "1"}, "unknown option '--fast'"},
  };
  for (const OptionCase& c : table) {
    HeadlessOptionsResult r = ParseHeadlessOptions(c.args);
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    if (*c.error == 0) EXPECT_EQ(r.error, "");
    else EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  // The file name here comes from --out, since --shot is followed by another option and so has no
  // value of its own.
  HeadlessOptionsResult both = ParseHeadlessOptions({"--shot", "--out", "b.png", "--size", "540x960", "--seed", "7"});
  EXPECT_EQ(both.options.shotFile, "b.png");
  EXPECT_EQ(both.options.width, 540);
  EXPECT_EQ(both.options.height, 960);
  EXPECT_EQ(both.options.seed, 7u);
  EXPECT_EQ(both.options.adsProfile, "") << "the SDK settings name the profile";
  EXPECT_EQ(ParseHeadlessOptions({"--ads", "storm", "--seed", "7"}).options.adsProfile, "storm");
}

}  // namespace
}  // namespace app
