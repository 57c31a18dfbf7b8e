/*
 * Runs the configuration check on the shipped document, on a table of small faulty documents and
 * on a JSON document, and compares the warnings and printed lines it returns. Warnings are matched
 * by fragment, printed lines as a whole. The last test runs the built command-line tool instead
 * and looks only at its exit status.
 */
#include "sdk/ads/AdConfigCheck.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace KV::test {
namespace {

// Reads in binary mode so that the check sees the file's own bytes, line endings included. A file
// that cannot be opened gives an empty text.
std::string Shipped() {
  std::ifstream in(std::string(TESS_ASSET_DIR) + "/Text/default.csv", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Looks for the fragment inside each warning, so the wording around it may change without failing
// a test.
bool Mentions(const AdConfigCheck::Result& result, const std::string& fragment) {
  for (const std::string& warning : result.warnings)
    if (warning.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(AdConfigCheckTest, TheShippedDocumentHasNothingToWarnAbout) {
  const AdConfigCheck::Result result = AdConfigCheck::Run(Shipped());
  // The message is built only when the expectation fails, and then there is a first warning to
  // print.
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
  // The entry count is fixed here, so adding an entry to the shipped document or removing one
  // means changing this line.
  EXPECT_EQ(result.lines.front(), "text form, 17 entries");
}

TEST(AdConfigCheckTest, EachKindOfMistakeIsWarnedAbout) {
  struct Case {
    const char* document;
    const char* warning;
  };
  const Case cases[] = {
      {"h\nad_provider,,admob=1;fbb=1\n", "fbb is not a provider key"},
      {"h\nad_provider,,admob=yes\n", "admob=\"yes\" is not a 32-bit integer; taken as 0"},
      {"h\nad_opts,,banner_on;full_on=1\n", "the item \"banner_on\" has no \"=\""},
      {"h\nad_opts,,=1\n", "has an empty key"},
      {"h\nad_opts,,banner_on=1;banner_on=0\n", "the key banner_on appears more than once"},
      {"h\nad_opts,,retry_times=99999999999\n", "retry_times=\"99999999999\" is not a 32-bit integer; AdConfig takes 0"},
      {"h\nad_opts,,banner_on=true\n", "banner_on=\"true\" is not a 32-bit integer"},
      {"h\nad_opts,,banner_on=2\n", "the flag banner_on=2 is off"},
      {"h\nad_opts,,bannner_on=1\n", "no part of the SDK reads the key bannner_on"},
      {"h\nadd_opts,,x=1\n", "add_opts: no part of the SDK reads this entry"},
      {"h\nbanner_opts,,pnet_b=3\n", "no network reads the key pnet_b"},
      {"h\nbanner_opts,,fb_b=6\n", "fb_b=6 but fb_ids (absent) has no fb_b unit id"},
      {"h\nfull_opts,,fb_f=6\nfb_ids,,fb_b=x\n", "fb_f=6 but fb_ids has no fb_f unit id"},
      {"h\nfb_ids,,fb_x=1\n", "fb_ids: no part of the SDK reads the key fb_x"},
      {"h\npnet_ids,,pnet_b=1\n", "pnet_ids: no part of the SDK reads this entry"},
      {"h\napp_opts,,redirect_url=a\r\n", "redirect_url ends with a carriage return"},
      {"h\nbroken line\n", "default line : 1 has fewer than three fields"},
      {"{\"ad_opts\": \"banner_on=1\", \"ad_opts\": \"full_on=1\"}", "the key ad_opts appears more than once"},
      {"{\"ad_opts\": [1]}", "the value of ad_opts is a JSON array"},
      {"{\"ad_opts\": ", "the document is not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const AdConfigCheck::Result result = AdConfigCheck::Run(c.document);
    // Other warnings for the same document are allowed; only the expected one has to be among
    // them.
    EXPECT_TRUE(Mentions(result, c.warning)) << (result.warnings.empty() ? "no warning" : result.warnings.front());
  }
}

TEST(AdConfigCheckTest, PrintsTypedValuesAndTheDefaultsTaken) {
  const AdConfigCheck::Result result =
      AdConfigCheck::Run("{\"ad_opts\": \"banner_on=1;retry_times=x\", \"ad_provider\": \"fb=1;own=0\"}");
  // Compares whole lines, so the column spacing in the expectations below counts too.
  const auto has = [&](const std::string& line) {
    return std::find(result.lines.begin(), result.lines.end(), line) != result.lines.end();
  };
  EXPECT_TRUE(has("JSON form, 2 entries"));
  EXPECT_TRUE(has("  banner_on        flag     on"));
  EXPECT_TRUE(has("  full_on          flag     off (default)"));
  // A value that is present but unreadable, here "x", is taken as 0, while the absent
  // retry_interval keeps what is already held.
  EXPECT_TRUE(has("  retry_times      integer  0 (default)"));
  EXPECT_TRUE(has("  retry_interval   integer  the value already held (default)"));
  // Only fb is listed, because own=0 switches that provider off.
  EXPECT_TRUE(has("  -> [fb]"));
  EXPECT_TRUE(has("age_opts (absent)"));
  EXPECT_TRUE(has("  forchild         integer  18 (default)"));
}

// The command the operators run: its exit status says whether anything was warned about.
TEST(AdConfigCheckTest, TheCommandExitsOneOnAnyWarning) {
  const std::string tool = std::string(TESS_BINARY_DIR) + "/m/tools/config-check/tessarine-config-check";
  test_support::TempFolder folder("config-check");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the command reads it.
  std::ofstream(folder.File("bad.csv")) << "h\nad_opts,,banner_on=2\n";
  const auto run = [&](const std::string& file) {
    FILE* pipe = popen((tool + " " + file + " >/dev/null 2>&1").c_str(), "r");
    // If the shell cannot be started the result is -1, which equals none of the statuses expected
    // below.
    return pipe ? WEXITSTATUS(pclose(pipe)) : -1;
  };
  EXPECT_EQ(run(std::string(TESS_ASSET_DIR) + "/Text/default.csv"), 0);
  EXPECT_EQ(run(folder.File("bad.csv")), 1);
  // A file that is not there has a status of its own, 2, so it cannot be mistaken for a document
  // with warnings.
  EXPECT_EQ(run(folder.File("missing.csv")), 2);
}

}  // namespace
}  // namespace KV::test
