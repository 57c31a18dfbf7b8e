/*
 * Checks how a stored event log is printed as a table or as JSON lines. Keep() writes records
 * through the real backend and closes it; Print() then has PrintEventLog open the same folder and
 * fill `out` and `err`, which the tests take apart. Keep() has to come first, because the printer
 * makes no log of its own. The last test runs the built command through a shell and checks its
 * exit codes: 0 when printed, 1 without a readable log, 2 for wrong arguments.
 */
#include "tools/events/EventLogPrint.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace tools {
namespace {

using engine::EventLogBackend;
using engine::EventRecord;

class EventLogPrintTest : public ::testing::Test {
 protected:
  // Keeps `records` in the folder's log as the game would, and closes it.
  void Keep(std::vector<EventRecord> records) {
    // The store closes when this local goes, so a later print meets a finished log. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    auto store = engine::MakeEventLogBackend(data.Path());
    ASSERT_TRUE(store->Open(EventLogBackend::Mode::Owner));
    ASSERT_TRUE(store->Append(records));
  }
  int Print(EventLogFormat format) {
    // Emptied on each call, so a test can print twice and see just the latest output.
    out.str("");
    err.str("");
    return PrintEventLog(data.Path(), format, out, err);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  test_support::TempFolder data{"events-print"};
  std::ostringstream out, err;
};

// The leading 0 is not what gets printed: the stored rows come out numbered 1, 2 and 3. The second
// row's params are valid JSON with the escape spelled out as text, while the third holds a real
// escape byte and is not JSON.
const std::vector<EventRecord> kRows = {
    {0, "GA", "initialize", "{}", 1766664000123},  // 2025-12-25 12:00:00.123 UTC
    {0, "GA", "addDesignEvent", R"({"eventId":"AD_RECOMMEND_ICON:com\u001b[2Jx"})", 1766664001000},
    {0, "Firebase", "logEvent", "not json \x1b[31m", 1766664002005},
};

TEST_F(EventLogPrintTest, TheTableListsEveryEventOldestFirstWithItsUtcTime) {
  Keep(kRows);
  ASSERT_EQ(Print(EventLogFormat::Table), 0) << err.str();
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "seq  time (UTC)               backend   call            params");
  EXPECT_EQ(lines[1], "  1  2025-12-25 12:00:00.123  GA        initialize      {}");
  // Here the escape is already six plain characters inside the JSON, so it is printed as stored.
  // Only the raw byte in the next row has to be rewritten.
  EXPECT_EQ(lines[2], R"(  2  2025-12-25 12:00:01.000  GA        addDesignEvent  {"eventId":"AD_RECOMMEND_ICON:com\u001b[2Jx"})");
  EXPECT_EQ(lines[3], R"(  3  2025-12-25 12:00:02.005  Firebase  logEvent        not json \x1b[31m)")
      << "a control byte is shown escaped, never sent to the terminal";
  EXPECT_EQ(lines[4], "3 events");
}

TEST_F(EventLogPrintTest, JsonLinesCarryTheParamsAsObjectsAndADamagedRowAsText) {
  Keep(kRows);
  ASSERT_EQ(Print(EventLogFormat::JsonLines), 0) << err.str();
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["seq"], 2);
  EXPECT_EQ(second["time"], 1766664001000);
  EXPECT_EQ(second["utc"], "2025-12-25 12:00:01.000");
  EXPECT_EQ(second["backend"], "GA");
  EXPECT_EQ(second["call"], "addDesignEvent");
  // Parsing turns the spelled-out escape back into the real byte, and reaching eventId by key
  // shows that params is an object, not a string holding JSON.
  EXPECT_EQ(second["params"]["eventId"], "AD_RECOMMEND_ICON:com\x1b[2Jx");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["params"], "not json \x1b[31m");
  EXPECT_EQ(lines[2].find('\x1b'), std::string::npos) << "escaped in the JSON text too";
}

TEST_F(EventLogPrintTest, AnEmptyLogPrintsAHeaderAndNoEvents) {
  Keep({});
  ASSERT_EQ(Print(EventLogFormat::Table), 0);
  EXPECT_EQ(Lines().back(), "0 events");
  ASSERT_EQ(Print(EventLogFormat::JsonLines), 0);
  // This format has no header and no closing count, so an empty log gives no output at all.
  EXPECT_TRUE(out.str().empty());
}

// Nothing to print says so and exits 1; the tool never makes, repairs or moves a log.
TEST_F(EventLogPrintTest, AMissingOrDamagedLogIsReportedAndLeftAsItIs) {
  const std::string nowhere = data.File("never-played");
  EXPECT_EQ(PrintEventLog(nowhere, EventLogFormat::Table, out, err), 1);
  EXPECT_NE(err.str().find("no event log at " + nowhere + "/events.db"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(nowhere));

  const std::string garbage(4096, 'Z');
  std::ofstream(data.File("events.db"), std::ios::binary) << garbage;
  EXPECT_EQ(Print(EventLogFormat::Table), 1);
  EXPECT_NE(err.str().find("cannot read the event log"), std::string::npos) << err.str();
  std::ifstream kept(data.File("events.db"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
  // Matching() compares prefixes, so a damaged log moved aside under a longer name would be caught
  // too.
  EXPECT_TRUE(data.Matching("events.db.corrupt").empty());
}

TEST_F(EventLogPrintTest, TheCommandTakesADataFolderAndJson) {
  Keep(kRows);
  const std::string tool = std::string(TESS_BINARY_DIR) + "/m/tools/events/tessarine-events";
  // The shell splits `args` at blanks, and error text is thrown away. The -1 for a pipe that did
  // not open equals none of the expected codes. Output is read to its end before pclose, whose
  // wait status holds the exit code that WEXITSTATUS takes out.
  const auto run = [&](const std::string& args, std::string* printed = nullptr) {
    FILE* pipe = popen((tool + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    std::string text;
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    if (printed) *printed = text;
    return WEXITSTATUS(pclose(pipe));
  };
  std::string printed;
  EXPECT_EQ(run("--data-dir " + data.Path() + " --json", &printed), 0);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 3);
  EXPECT_EQ(run("--json --data-dir " + data.Path(), &printed), 0);
  // Found at position 0, so the first line must begin with seq and then time. Parsing the JSON
  // would not show that order.
  EXPECT_EQ(printed.find("{\"seq\":1,\"time\":1766664000123,"), 0u) << printed;
  EXPECT_EQ(run("--data-dir " + data.File("none")), 1);
  // An option without its value and an unknown option both give 2, which keeps wrong usage apart
  // from a log that is not there.
  EXPECT_EQ(run("--data-dir"), 2);
  EXPECT_EQ(run("--csv"), 2);
}

}  // namespace
}  // namespace tools
