/*
 * Runs the built headless driver as a child process and checks what its command line shows: the
 * exit code, the JSON lines on stdout and the messages on stderr. A test writes its script, prefs
 * or ad document into a folder of its own, passes the paths to Run, and gets back the parsed lines
 * in the order the script printed them. In these tests 0 means the run finished, 1 that a script
 * command failed while running, and 2 that an argument or input file was refused. The later tests
 * add simulated ad networks and check that the game goes on around them.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Handing environ to the child is also what lets a
// variable set with setenv in a test reach the driver.
extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

// exitCode keeps its -1 when the driver could not be started, and Run also sets -1 when a signal
// ended it. No test expects that value, so a crash cannot pass for a refusal.
struct RunResult {
  int exitCode = -1;
  std::vector<nlohmann::json> states;
  std::string err;
};

// Starts the driver as its own process with `args`, waits, and reads its state lines.
class EndToEndTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests running side by side do not share files.
  // It is wiped here and not after the test, so no earlier run can influence this one and the last
  // run's files stay behind for inspection.
  EndToEndTest() {
    dir = fs::path(TESS_BINARY_DIR) / "test-data" / "app" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }

  // The temporary stream is closed at the end of its statement, so the text is on disk before a
  // driver is started with the returned path.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }

  // Blocks until the driver exits and has no time limit, so a driver that hangs also hangs the
  // test. args is taken by value because the driver's path is inserted as argv[0] and argv needs
  // writable characters.
  RunResult Run(std::vector<std::string> args) {
    const std::string driver = std::string(TESS_BINARY_DIR) + "/m/app/headless/tessarine-headless";
    args.insert(args.begin(), driver);
    // These pointers lead into the strings of args, so args must not be changed between here and
    // the spawn. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outFile = (dir / "stdout").string(), errFile = (dir / "stderr").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Output goes to files and not to pipes, so the driver can write any amount while the test
    // just waits. A second Run in the same test truncates both files, so anything read from them
    // directly must be read before that.
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    RunResult result;
    const int spawned = posix_spawn(&pid, driver.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself and does not report through -1 and errno.
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << driver;
      return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(outFile);
    // Other text on stdout, such as the help, is skipped. A line that opens with a brace but is
    // not valid JSON makes parse throw, which fails the test.
    for (std::string line; std::getline(out, line);)
      if (!line.empty() && line[0] == '{') result.states.push_back(nlohmann::json::parse(line));
    std::stringstream err;
    // With an empty stderr file this insertion sets the stream's fail bit, but str() still returns
    // the empty string that is wanted.
    err << std::ifstream(errFile).rdbuf();
    result.err = err.str();
    return result;
  }

  fs::path dir;
};

// A player past the first game, so the first-play tutorial never takes the run's place.
nlohmann::json Veteran() {
  // The result is a JSON string holding the dumped record, not an object, because the prefs file
  // accepts just ints and strings as values.
  return nlohmann::json{{"isRated", false}, {"playtimes", 3}, {"wintimes", 0}, {"apptimes", 3}}.dump();
}

// A saved game: two red squares (one with a star) in the bottom row, a tray of T1_1 and T3_3.
std::string SavedGamePrefs() {
  nlohmann::json blocks = std::vector<std::vector<bool>>(8, std::vector<bool>(8, false));
  nlohmann::json types = std::vector<std::vector<int>>(8, std::vector<int>(8, -1));
  nlohmann::json stars = std::vector<std::vector<bool>>(8, std::vector<bool>(8, false));
  blocks[7][0] = blocks[7][1] = true;
  // Type 8 is the shape index whose board letter is 'f', so these two cells read "fF" in the
  // state, the star making the second upper case. Free cells keep -1.
  types[7][0] = types[7][1] = 8;
  stars[7][1] = true;
  // The tray lists hold two pieces for three slots, and the state reports the missing third as -1.
  // The floor of 4 rises to 5 with the first placement.
  nlohmann::json save = {{"currentScore", 120},      {"bestScore", 300},        {"enerytimes", 0},
                         {"currentblockfloor", 4},   {"canContinue", true},     {"dataEmpty", false},
                         {"boardBlockList", blocks}, {"boardTypeList", types},  {"boardStarList", stars},
                         {"containerTypeList", {0, 5}}, {"containerStarList", {false, false}},
                         {"propRowCount", 1},        {"propBombCount", 0}};
  // The save is dumped to text before it goes into the outer object, so it is encoded twice, as
  // the prefs format needs.
  return nlohmann::json{{"DataUserSave", save.dump()}, {"DataStatistics", Veteran()}}.dump();
}

TEST_F(EndToEndTest, ARunFromASavedGameReportsItsStateFrameByFrame) {
  const fs::path prefs = Write("prefs.json", SavedGamePrefs());
  const fs::path script = Write("script.txt",
                                "state\n"
                                "# the start-up and the loading bar\n"
                                "frames 150\n"
                                "state\n"
                                "drag 0 0 0\n"
                                "state\n");
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--seed", "7", "--prefs", prefs.string(), "--script",
                     script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 3u);

  // The first state is printed before any frame has run, so the saved tray has not been dealt yet
  // and all slots read -1.
  const nlohmann::json& before = r.states[0];
  EXPECT_EQ(before["frame"], 0);
  EXPECT_EQ(before["tray"], nlohmann::json({-1, -1, -1}));

  const nlohmann::json& up = r.states[1];
  EXPECT_EQ(up["frame"], 150);
  EXPECT_EQ(up["score"], 120);
  EXPECT_EQ(up["best"], 300);
  EXPECT_EQ(up["props"], nlohmann::json({{"row", 1}, {"bomb", 0}}));
  EXPECT_EQ(up["board"][0], "........");
  EXPECT_EQ(up["board"][7], "fF......");
  EXPECT_EQ(up["tray"], nlohmann::json({0, 5, -1}));
  EXPECT_EQ(up["floor"], 4);
  EXPECT_EQ(up["gameOver"], false);
  EXPECT_EQ(up["dialogs"], nlohmann::json::array());
  // These members are checked for presence alone, so their values can change without touching this
  // test.
  for (const char* member : {"shownScore", "energy", "charges", "rotateMode", "isTutorial"})
    EXPECT_TRUE(up.contains(member)) << member;

  const nlohmann::json& placed = r.states[2];
  // 150 frames of waiting plus the 8 of the drag make 158.
  EXPECT_EQ(placed["frame"], 158) << "a drag takes eight frames";
  EXPECT_EQ(placed["board"][0], "a.......") << "the single square settled in the corner";
  EXPECT_EQ(placed["tray"], nlohmann::json({-1, 5, -1}));
  EXPECT_EQ(placed["floor"], 5);
  // The single square adds one point to the saved 120.
  EXPECT_EQ(placed["score"], 121);
}

TEST_F(EndToEndTest, ABadScriptLineIsReportedWithItsNumberAndNothingRuns) {
  const fs::path script = Write("script.txt", "frames 10\ndrag 0 9 0\nstate\n");
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--script", script.string()});
  // The script is refused while it is parsed, hence 2; a command that fails once the game is
  // running gives 1.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.states.empty());
  EXPECT_NE(r.err.find("line 2: drag: expected a board row from 0 to 7, got '9'"), std::string::npos) << r.err;
}

TEST_F(EndToEndTest, APrefsFileThatIsNotIntsAndStringsIsRefused) {
  // The save is given as a nested object here, where the format wants its text in a string.
  const fs::path prefs = Write("prefs.json", R"({"DataUserSave": {"currentScore": 5}})");
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--prefs", prefs.string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("\"DataUserSave\": expected an int or a string"), std::string::npos) << r.err;
}

// Such files used to crash the driver (a value nested 100,000 deep) or fill its error message
// (a huge value dumped whole).
TEST_F(EndToEndTest, AHostilePrefsFileIsRefusedWithAShortMessage) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Builds a flat array of 50,001 numbers: valid JSON and not deep, so it passes the nesting limit
  // and is refused for its type.
  std::string longList = "[0";
  for (int i = 0; i < 50000; ++i) longList += ",1";
  longList += "]";
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"DataUserSave": )" + deep + R"(, "apptimes": 1})", "nested deeper than 64"},
      {R"({"DataUserSave": )" + longList + "}", "\"DataUserSave\": expected an int or a string, got array"},
      // The key is the file's too: one of 100,000 letters was quoted whole.
      {R"({")" + std::string(100000, 'k') + R"(": null})", "kkkkkkkk...\": expected an int or a string, got null"},
  };
  for (const Case& c : cases) {
    const fs::path prefs = Write("prefs.json", c.text);
    RunResult r = Run({"--data-dir", (dir / "data").string(), "--prefs", prefs.string()});
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 300);
    // The bound covers the whole of stderr, so quoting any of these inputs in full would break it.
    // The failure text is cut to 300 characters for the same reason.
    EXPECT_LT(r.err.size(), 1000u) << r.err.substr(0, 300);
  }
}

// Each of these was once accepted: a folder as the script ran nothing and exited 0, an empty data
// folder meant a temporary one, --help was an unknown option.
TEST_F(EndToEndTest, EveryBadValueIsNamedAndExitsTwoAndHelpExitsZero) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string folder = dir.string();
  const Case cases[] = {
      {{"--script", folder}, "--script: cannot read"},
      {{"--prefs", folder}, "--prefs: cannot read"},
      {{"--data-dir", ""}, "--data-dir: expected a value, got ''"},
      {{"--script", ""}, "--script: expected a value, got ''"},
      {{"--seed", "abc"}, "--seed: expected a whole number, got 'abc'"},
      {{"--size", "abc"}, "--size: expected WxH"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.states.empty()) << c.message;
  }
  RunResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  std::stringstream out;
  // Run keeps just the JSON lines, so the help text is read from the stdout file it left behind.
  out << std::ifstream(dir / "stdout").rdbuf();
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(out.str().rfind("usage: tessarine-headless", 0), 0u) << out.str();
}

TEST_F(EndToEndTest, TemporaryFoldersOfRunsThatDiedAreRemovedAtTheNextStart) {
  const fs::path temp = dir / "tmp";
  // Four cases: an owner that has ended, an owner still running, a folder with no owner.pid yet,
  // and a name without the driver's prefix. Only the first may be removed.
  for (const char* name : {"tessarine-headless-dead01", "tessarine-headless-alive1", "tessarine-headless-young1", "unrelated"})
    fs::create_directories(temp / name);
  // Makes a process id that belongs to no running process. The child must be waited for, since
  // until then it remains as a zombie and its id still exists. _exit skips the exit handlers and
  // buffered output the child inherited from the test program.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  std::ofstream(temp / "tessarine-headless-dead01" / "owner.pid") << gone << '\n';
  std::ofstream(temp / "tessarine-headless-alive1" / "owner.pid") << getpid() << '\n';
  // The driver inherits this through environ and so looks for old folders under temp. It is unset
  // right after the run so that later tests in this process do not use it.
  setenv("TMPDIR", temp.c_str(), 1);
  // With no data folder given, the driver makes a temporary one of its own, which must be gone
  // again by the time it exits.
  RunResult r = Run({});
  unsetenv("TMPDIR");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp)) left.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"tessarine-headless-alive1", "tessarine-headless-young1", "unrelated"}))
      << "the dead run's folder and this run's own are gone; a live or just-made one stays";
}

TEST_F(EndToEndTest, TheGreedyBotPlaysThroughTheTrayAndASeedRepeatsTheGame) {
  const fs::path prefs = Write("prefs.json", nlohmann::json{{"DataStatistics", Veteran()}}.dump());
  // Each game gets its own data folder, so the second cannot resume what the first one saved.
  // Seed, prefs and move count are the same for both.
  auto play = [&](const char* folder) {
    return Run({"--data-dir", (dir / folder).string(), "--prefs", prefs.string(), "--seed", "7", "--bot", "greedy",
                "--moves", "12"});
  };
  RunResult first = play("first"), second = play("second");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(first.states.size(), 12u);
  // Starting from 0 makes the first placement prove that it scored as well.
  int score = 0;
  for (size_t i = 0; i < first.states.size(); ++i) {
    const nlohmann::json& s = first.states[i];
    EXPECT_EQ(s["floor"], static_cast<int>(i) + 1) << "move " << i + 1 << " was placed";
    EXPECT_GT(s["score"].get<int>(), score) << "every placement scores its squares";
    score = s["score"].get<int>();
  }
  // Compares every member of every line, so a value taken from the clock or an address would break
  // this test if it were added to the state.
  EXPECT_EQ(first.states, second.states);
}

TEST_F(EndToEndTest, AShotWritesAPngOfTheLastFrame) {
  const fs::path script = Write("script.txt", "frames 150\n");
  const fs::path png = dir / "last.png";
  RunResult r = Run({"--shot", png.string(), "--size", "270x480", "--data-dir", (dir / "data").string(), "--script",
                     script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(png, std::ios::binary);
  // A PNG file starts with eight signature bytes, of which the second to fourth spell "PNG". If
  // the file is absent the array stays zeroed and the comparison fails.
  char signature[8] = {};
  in.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(EndToEndTest, AReadyVideoOpensTheOfferAndItsPaymentContinuesTheGame) {
  // No move left at 240 points: with a video ready the offer opens one second after the loss.
  const fs::path prefs = fs::path(TESS_ASSET_DIR) / ".." / "docs" / "shots" / "no-move-high-score.json";
  // The 1.5 seconds cover the one-second delay of the offer with half a second to spare. The 30
  // frames after the tap let the video come on screen, since video-paid is an error without one.
  const fs::path script = Write("script.txt",
                                "frames 150\n"
                                "seconds 1.5\n"
                                "state\n"
                                "tap WatchVideo\n"
                                "frames 30\n"
                                "video-paid\n"
                                "seconds 2\n"
                                "state\n");
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--seed", "7", "--prefs",
                     prefs.string(), "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u);
  EXPECT_EQ(r.states[0]["dialogs"], nlohmann::json({"UIOneMoreChance"}));
  EXPECT_EQ(r.states[0]["gameOver"], true);
  const nlohmann::json& after = r.states[1];
  EXPECT_EQ(after["gameOver"], false) << "the paid video continued the game";
  EXPECT_EQ(after["dialogs"], nlohmann::json::array());
  EXPECT_EQ(after["score"], 240);
  // Counts the free cells, which the state prints as dots in its row strings.
  auto emptyCells = [](const nlohmann::json& board) {
    int n = 0;
    for (const auto& row : board)
      for (char c : row.get<std::string>()) n += c == '.';
    return n;
  };
  EXPECT_GT(emptyCells(after["board"]), emptyCells(r.states[0]["board"])) << "the continue freed part of the board";
}

TEST_F(EndToEndTest, AVideoPropIsPaidAimedAtOnceAndFiredFromAScript) {
  // A nearly full board, a tray where only the single square fits and no props: the video
  // buttons are offered as the saved game resumes.
  const fs::path prefs = fs::path(TESS_ASSET_DIR) / ".." / "docs" / "shots" / "stuck-no-props.json";
  // With no row clearer in stock, "prop row" goes to the video button, and "video-paid" then
  // grants one. The first state must come before "aim", which uses it up.
  const fs::path script = Write("script.txt",
                                "frames 300\n"
                                "prop row\n"
                                "video-paid\n"
                                "state\n"
                                "aim 2 2\n"
                                "seconds 1\n"
                                "state\n");
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--seed", "7", "--prefs",
                     prefs.string(), "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u);
  EXPECT_EQ(r.states[0]["aimed"], "row") << "the paid prop is aimed at once";
  EXPECT_EQ(r.states[0]["props"]["row"], 1);
  EXPECT_EQ(r.states[1]["aimed"], "none");
  EXPECT_EQ(r.states[1]["props"]["row"], 0);
  // Aiming at column 2 of row 2 clears the whole row, not just that cell.
  EXPECT_EQ(r.states[1]["board"][2], "........");
  EXPECT_EQ(r.states[1]["score"], r.states[0]["score"]) << "a prop scores nothing";
}

// The same offer with the simulated networks in place of the stand-in: the video is chosen by the
// scheduler, watched by the profile's viewer and paid by the network, with no help from the script.
TEST_F(EndToEndTest, WithSimulatedNetworksTheOfferIsPaidByTheNetworksOwnVideo) {
  const fs::path prefs = fs::path(TESS_ASSET_DIR) / ".." / "docs" / "shots" / "no-move-high-score.json";
  // The script has no video-paid: five seconds after the tap the video is still showing, and 15
  // seconds later it has ended and paid.
  const fs::path script = Write("script.txt",
                                "frames 150\n"
                                "seconds 2.5\n"
                                "state\n"
                                "tap WatchVideo\n"
                                "seconds 5\n"
                                "ads\n"
                                "seconds 15\n"
                                "state\n"
                                "ads\n");
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--seed", "7", "--ads", "good", "--prefs", prefs.string(),
                     "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // "ads" prints a JSON line just as "state" does, so the lines alternate here: state, ads, state,
  // ads.
  ASSERT_EQ(r.states.size(), 4u);
  EXPECT_EQ(r.states[0]["dialogs"], nlohmann::json({"UIOneMoreChance"}));
  const nlohmann::json& during = r.states[1];
  ASSERT_TRUE(during["simulation"]["showing"].is_object()) << during.dump();
  EXPECT_EQ(during["simulation"]["showing"]["kind"], "rewarded");
  EXPECT_EQ(during["lastDecision"]["call"], "ShowRewardedVideo");
  EXPECT_EQ(r.states[2]["gameOver"], false) << "the network's paid video continued the game";
  EXPECT_TRUE(r.states[3]["simulation"]["showing"].is_null());
  EXPECT_EQ(r.states[3]["simulation"]["banners"], 1) << "a banner is under the game";
}

// A full-screen ad takes the game's fingers: a drag under it places nothing, its Close button
// (a tap through the event system like a finger's) ends it, and the same drag then places.
TEST_F(EndToEndTest, UnderASimulatedInterstitialTheGameTakesNoDragAndCloseEndsIt) {
  // Both drags name the same piece and cell. The second one succeeding shows that the first was
  // stopped by the ad and not by a piece that does not fit.
  const fs::path script = Write("script.txt",
                                "frames 150\n"
                                "tap PauseButton\n"
                                "frames 60\n"
                                "tap Retry\n"
                                "seconds 4.2\n"
                                "ads\n"
                                "drag 1 3 3\n"
                                "frames 30\n"
                                "state\n"
                                "tap Close\n"
                                "frames 5\n"
                                "ads\n"
                                "drag 1 3 3\n"
                                "frames 60\n"
                                "state\n");
  // The retry's interstitial is drawn among the loaded units by priority, the cross-promotion
  // unit "own" among them: this seed's draw picks a simulated network.
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--seed", "3", "--ads", "good", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 4u);
  ASSERT_TRUE(r.states[0]["simulation"]["showing"].is_object()) << r.states[0].dump();
  EXPECT_EQ(r.states[0]["simulation"]["showing"]["kind"], "interstitial");
  // The retry began a new game, so floor counts from 0 again and rises by one with each piece
  // placed.
  EXPECT_EQ(r.states[1]["floor"], 0) << "the drag under the ad placed a piece";
  EXPECT_TRUE(r.states[2]["simulation"]["showing"].is_null()) << "Close did not end the ad";
  EXPECT_EQ(r.states[3]["floor"], 1);
}

// An operator's document goes through the remote settings service: only what it configures runs.
TEST_F(EndToEndTest, AnOperatorsDocumentChoosesTheNetworksAndTheirUnits) {
  // Each setting is a string of name=value pairs parted by semicolons. Naming fb alone as provider
  // leaves one network, fb_b=5 becomes its banner's priority, and fb_ids gives that banner its
  // unit.
  const fs::path doc = Write("doc.json", nlohmann::json{{"ad_provider", "fb=1"},
                                                        {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
                                                        {"banner_opts", "fb_b=5"},
                                                        {"fb_ids", "fb_b=operator-banner"}}
                                             .dump());
  const fs::path script = Write("script.txt", "frames 150\nseconds 3\nads\n");
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--seed", "7", "--ads", "good", "--ad-config",
                     doc.string(), "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 1u);
  const nlohmann::json& networks = r.states[0]["networks"];
  ASSERT_EQ(networks.size(), 1u) << networks.dump();
  EXPECT_EQ(networks[0]["name"], "fb");
  EXPECT_EQ(networks[0]["banner"]["priority"], 5);
  EXPECT_EQ(networks[0]["banner"]["loaded"], true);
  EXPECT_EQ(networks[0]["current"], true);
  EXPECT_NE(r.err.find("operator-banner"), std::string::npos) << "the banner was asked for under the document's unit";
}

TEST_F(EndToEndTest, WithoutAProfileNameTheSettingsRecordChoosesIt) {
  // The scheduler starts once the ad glue's start-up has run (after the app-analytics check).
  const fs::path script = Write("script.txt", "frames 40\nads\n");
  // The word after --ads is another option, so the profile counts as left out and the settings
  // decide; they name "good".
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--ads", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 1u);
  EXPECT_EQ(r.states[0]["simulation"]["profile"], "good");
  EXPECT_EQ(r.states[0]["started"], true);
}

TEST_F(EndToEndTest, AnUnknownProfileOrDocumentIsABadCommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The first name is well formed but has no resource, while the second is refused for its form.
  // The third has a good profile, so the fault lies in the document's path.
  const Case table[] = {{{"--ads", "no-such-profile"}, "no resource AdSim/no-such-profile"},
                        {{"--ads", "../KVSdk/Settings"}, "not a profile name"},
                        {{"--ads", "good", "--ad-config", (dir / "missing.json").string()}, "cannot read"}};
  for (const Case& c : table) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// Networks that fail, hang, call twice and from other threads, under a whole session of play:
// the bot plays its moves through losses, offers and interstitials, and the driver ends well.
TEST_F(EndToEndTest, TheGameStaysPlayableUnderAStormOfMisbehavingNetworks) {
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--seed", "11", "--ads", "storm", "--bot", "greedy",
                     "--retry", "--moves", "600"});
  // Shows just the last 2,000 characters of a long log. The size is compared first because
  // subtracting from a shorter one would wrap around: 2,500 characters start at 500, and 1,500
  // start at 0.
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
  int games = 0;
  // A line with floor 0 shows a board on which nothing has been placed, so each one is counted as
  // the start of a game.
  for (const nlohmann::json& s : r.states) games += s["floor"] == 0;
  // Retries print lines beyond those of the moves, so 600 is a lower bound and not an exact count.
  EXPECT_GE(r.states.size(), 600u);
  EXPECT_GE(games, 2) << "the bot lost and started again at least once";
  EXPECT_NE(r.err.find("timed out"), std::string::npos) << "the storm's hanging loads were given up on";
}

TEST_F(EndToEndTest, PayingWithoutAVideoOnScreenIsAnErrorNamingItsLine) {
  // The script parses without error and fails only when the command runs, hence exit code 1.
  const fs::path script = Write("script.txt", "frames 10\nvideo-paid\n");
  RunResult r = Run({"--data-dir", (dir / "data").string(), "--script", script.string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("video-paid: no rewarded video is on screen"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace app
