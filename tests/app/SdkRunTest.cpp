#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/HeadlessApp.h"
#include "tests/support/TempFolder.h"
#include "tools/events/EventLogPrint.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(TESS_ASSET_DIR) / "..";

// A whole seeded run of the driver with the shipped configuration, in this process: its state
// lines and the event log it left in its data folder, one "backend call name" line per record
// (the name is the game-analytics event id, which carries the value, or the call's parameters).
struct SdkRun {
  int exitCode = -1;
  std::vector<nlohmann::json> states;
  std::vector<std::string> events;
  std::string err;

  // `stored`: records added to the saved game's.
  static SdkRun Play(const std::vector<std::string>& extra, const std::string& script,
                     const nlohmann::json& stored = nlohmann::json::object()) {
    test_support::TempFolder folder("tess-sdk-run");
    const fs::path scriptFile = fs::path(folder.Path()) / "script.txt";
    std::ofstream(scriptFile) << script;
    nlohmann::json prefs = nlohmann::json::parse(std::ifstream(kSource / "docs" / "shots" / "no-move-high-score.json"));
    prefs.update(stored);
    const fs::path prefsFile = fs::path(folder.Path()) / "prefs.json";
    std::ofstream(prefsFile) << prefs.dump();
    std::vector<std::string> args{"--data-dir", (fs::path(folder.Path()) / "data").string(), "--seed", "7",
                                  "--prefs", prefsFile.string(),
                                  "--script", scriptFile.string(), "--bot", "greedy", "--retry", "--moves", "12"};
    args.insert(args.end(), extra.begin(), extra.end());
    SdkRun run;
    std::ostringstream out, err;
    run.exitCode = RunHeadless(args, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.states.push_back(nlohmann::json::parse(line));
    std::ostringstream log, logErr;
    tools::PrintEventLog((fs::path(folder.Path()) / "data").string(), tools::EventLogFormat::JsonLines, log, logErr);
    std::istringstream records(log.str());
    for (std::string line; std::getline(records, line);) {
      const nlohmann::json r = nlohmann::json::parse(line);
      const nlohmann::json& p = r["params"];
      const std::string name = p.contains("eventId") ? p["eventId"].get<std::string>()
                               : p.contains("name")  ? p["name"].get<std::string>()
                                                     : p.dump();
      run.events.push_back(r["backend"].get<std::string>() + " " + r["call"].get<std::string>() + " " + name);
    }
    return run;
  }
};

// The committed list of a run's events. TESS_UPDATE_EXPECTED=1 writes the list this run made
// instead (then read the change before committing it).
void ExpectEventList(const std::vector<std::string>& events, const std::string& name) {
  const fs::path file = kSource / "tests" / "app" / "expected" / name;
  if (const char* update = std::getenv("TESS_UPDATE_EXPECTED"); update && std::string(update) == "1") {
    std::ofstream out(file);
    for (const std::string& e : events) out << e << '\n';
  }
  std::vector<std::string> expected;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  ASSERT_FALSE(expected.empty()) << "no expected list at " << file;
  for (size_t i = 0; i < std::max(events.size(), expected.size()); ++i) {
    const std::string got = i < events.size() ? events[i] : "(none)";
    const std::string want = i < expected.size() ? expected[i] : "(none)";
    ASSERT_EQ(got, want) << "event " << i + 1 << " of " << file.filename();
  }
}

bool Contains(const std::vector<std::string>& events, const std::string& text) {
  for (const std::string& e : events)
    if (e.find(text) != std::string::npos) return true;
  return false;
}

int EmptyCells(const nlohmann::json& board) {
  int n = 0;
  for (const auto& row : board)
    for (char c : row.get<std::string>()) n += c == '.';
  return n;
}

// The most filled squares any 4 x 4 area of the board holds.
int FullestAreaFill(const nlohmann::json& board) {
  int best = 0;
  for (int top = 0; top + 4 <= static_cast<int>(board.size()); ++top)
    for (int left = 0; left + 4 <= 8; ++left) {
      int filled = 0;
      for (int r = top; r < top + 4; ++r)
        for (int c = left; c < left + 4; ++c) filled += board[r].get<std::string>()[c] != '.';
      best = std::max(best, filled);
    }
  return best;
}

// The saved game has no move left at 240 points: the loss opens the continue offer once a video
// is loaded; the script pays it, the bot plays on to the second loss, the game-over dialog, Retry
// (with its interstitial) and a few moves of the new game. The rating prompt has been asked four
// times before, so its pacing (every fifth) brings it over the game-over dialog.
TEST(SdkRunTest, AWholeRunGoesThroughTheSdkAndTheEventLogHoldsEveryEventInOrder) {
  const SdkRun run = SdkRun::Play({}, "frames 150\nseconds 1.5\nstate\ntap WatchVideo\nframes 30\nvideo-paid\n"
                                      "seconds 2\nstate\n",
                                  {{"RateCtrlSaveDate", R"({"askedRateTime":4,"isRated":false})"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_GE(run.states.size(), 6u);
  EXPECT_EQ(run.states[0]["dialogs"], nlohmann::json({"UIOneMoreChance"})) << "a video was loaded at the loss";
  EXPECT_EQ(run.states[1]["gameOver"], false) << "the paid video continued the game";
  EXPECT_EQ(EmptyCells(run.states[1]["board"]) - EmptyCells(run.states[0]["board"]),
            FullestAreaFill(run.states[0]["board"]))
      << "the continue freed exactly the fullest 4 x 4 area";
  bool gameOverDialog = false, adBreak = false, fresh = false;
  for (const nlohmann::json& s : run.states) {
    gameOverDialog |= s["dialogs"] == nlohmann::json({"UIContinue", "UITipRate"}) && s["gameOver"] == true;
    adBreak |= s["dialogs"] == nlohmann::json({"KVAdBreak"});
    fresh |= gameOverDialog && s["score"] == 0 && s["gameOver"] == false;
  }
  EXPECT_TRUE(gameOverDialog) << "the second loss ends at the game-over dialog, the rating prompt over it";
  EXPECT_TRUE(fresh) << "Retry dealt a new game";
  EXPECT_TRUE(adBreak) << "the retry's interstitial came with its ad-break notice";
  EXPECT_TRUE(Contains(run.events, "GA addDesignEvent ADRewardVideo:Finished:"));
  EXPECT_TRUE(Contains(run.events, "GA addDesignEvent ADInterstitial:Open:"));
  EXPECT_TRUE(Contains(run.events, "GA addDesignEvent GameStatistics_FailScore_Current:"));
  ExpectEventList(run.events, "sdk-run-events.txt");
}

// Every network fails: the game plays on without a single ad, the offer is never made, Retry
// still deals, and each failure is in the event log.
TEST(SdkRunTest, WithEveryNetworkFailingTheGameIsWhollyPlayableAndTheFailuresAreLogged) {
  const SdkRun run = SdkRun::Play({"--ads", "nofill"}, "frames 150\nseconds 4\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_GE(run.states.size(), 4u);
  EXPECT_EQ(run.states[0]["dialogs"], nlohmann::json({"UIContinue"})) << "no video: straight to the game-over dialog";
  bool fresh = false;
  int moves = 0;
  for (size_t i = 1; i < run.states.size(); ++i) {
    EXPECT_NE(run.states[i]["dialogs"], nlohmann::json({"UIOneMoreChance"}));
    fresh |= run.states[i]["score"] == 0 && run.states[i]["gameOver"] == false;
    moves += fresh && run.states[i]["score"] > 0;
  }
  EXPECT_TRUE(fresh) << "Retry dealt a new game";
  EXPECT_GT(moves, 3) << "the new game is played";
  for (const char* failure : {"ADBanner:Fail:", "ADInterstitial:Fail:", "ADRewardVideo:Fail:"})
    EXPECT_TRUE(Contains(run.events, std::string("GA addDesignEvent ") + failure)) << failure;
  EXPECT_FALSE(Contains(run.events, ":Open:")) << "no ad was ever shown";
  ExpectEventList(run.events, "sdk-run-no-fill-events.txt");
}

}  // namespace
}  // namespace app
