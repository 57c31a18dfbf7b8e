// What a new user sees when starting the desktop game: a new deal at every launch unless --seed
// asks for one, a quiet terminal with the routine lines in the data folder's log, and a clear
// word instead of an invisible window when there is no display. SDL's dummy video driver stands
// in for a display, so no X server is needed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/desktop/ChildProcess.h"
#include "tests/support/TestDataFolder.h"

namespace app::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Launch {
  int code = -1;
  std::string terminal;  // what the player's terminal showed (stderr)
  std::string log;       // tessarine.log in the data folder
  std::string Seed() const {
    const size_t at = log.find("desktop: seed ");
    return at == std::string::npos ? "" : log.substr(at + 14, log.find(';', at) - at - 14);
  }
};

class DesktopLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(TESS_DESKTOP_EXE).empty()) GTEST_SKIP() << "this build has no desktop window";
    base = test_support::TestDataFolder("app/desktop");
  }

  Launch Run(const std::string& name, std::vector<std::string> args,
             std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy"}) {
    const fs::path data = fs::path(base) / name;
    std::vector<std::string> argv = {TESS_DESKTOP_EXE, "--data-dir", data.string(), "--frames", "3"};
    argv.insert(argv.end(), args.begin(), args.end());
    env.push_back("SDL_AUDIODRIVER=dummy");
    // Under the sanitizers SDL's drivers report their own allocations as leaks at exit; the
    // game's code is leak-checked in the headless tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    ChildProcess::Options o;
    o.argv = argv;
    o.env = env;
    o.stderrPath = (fs::path(base) / (name + ".err")).string();
    Launch l;
    l.code = ChildProcess::Run(o, 60s);
    l.terminal = ReadText(o.stderrPath);
    l.log = ReadText(data / "tessarine.log");
    return l;
  }

  std::string base;
};

TEST_F(DesktopLaunchTest, EveryLaunchDealsAFreshGameUnlessASeedIsGiven) {
  const Launch a = Run("a", {}), b = Run("b", {});
  ASSERT_EQ(a.code, 0) << a.terminal;
  ASSERT_EQ(b.code, 0) << b.terminal;
  ASSERT_FALSE(a.Seed().empty()) << a.log;
  EXPECT_NE(a.Seed(), b.Seed()) << "two launches dealt the same game";
  for (const char* name : {"c", "d"}) {
    const Launch seeded = Run(name, {"--seed", "42"});
    EXPECT_EQ(seeded.Seed(), "42") << seeded.log;
  }
}

TEST_F(DesktopLaunchTest, RoutineLinesGoToTheLogFileAndTheTerminalOnlyWhenVerbose) {
  const Launch quiet = Run("quiet", {});
  ASSERT_EQ(quiet.code, 0) << quiet.terminal;
  EXPECT_NE(quiet.log.find("desktop: closed after 3 frames"), std::string::npos) << quiet.log;
  EXPECT_EQ(quiet.terminal.find("I "), std::string::npos) << "routine lines on the terminal:\n" << quiet.terminal;
  const Launch verbose = Run("verbose", {"--verbose"});
  ASSERT_EQ(verbose.code, 0) << verbose.terminal;
  EXPECT_NE(verbose.terminal.find("desktop: seed "), std::string::npos) << verbose.terminal;
}

TEST_F(DesktopLaunchTest, WithoutADisplayItSaysSoAndEnds) {
  const Launch l = Run("headless", {}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_EQ(l.code, 1);
  EXPECT_NE(l.terminal.find("no display"), std::string::npos) << l.terminal;
  EXPECT_TRUE(l.log.empty()) << "nothing ran";
}

// These were once accepted silently (a size of "abc" opened a window of no size) and --help
// exited as an error.
TEST_F(DesktopLaunchTest, EveryBadValueIsNamedAndExitsTwoAndHelpExitsZero) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--size", "abc"}, "--size: expected WxH from 16 to 8192, got 'abc'"},
      {{"--size", "10x10"}, "--size: expected WxH from 16 to 8192, got '10x10'"},
      {{"--seed", "abc"}, "--seed: expected a whole number, got 'abc'"},
      {{"--seed", "12abc"}, "--seed: expected a whole number, got '12abc'"},
      {{"--frames", "abc"}, "--frames: expected a whole number >= 0, got 'abc'"},
      {{"--data-dir", ""}, "--data-dir: expected a folder, got ''"},
  };
  for (const Case& c : cases) {
    const Launch l = Run("bad", c.args);
    EXPECT_EQ(l.code, 2) << c.message;
    EXPECT_NE(l.terminal.find(c.message), std::string::npos) << l.terminal;
  }
  EXPECT_EQ(Run("help", {"--help"}).code, 0);
}

}  // namespace
}  // namespace app::testing
