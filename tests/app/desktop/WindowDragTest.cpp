// The real window under a virtual X server: a drag made with the mouse changes the game exactly
// as the same drag does in the headless driver. Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/common/GameScene.h"
#include "app/headless/HeadlessApp.h"
#include "app/headless/PrefsSeed.h"
#include "app/headless/ScriptRunner.h"
#include "core/control/UIControl.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/NewBlock.h"
#include "core/game/Player.h"
#include "core/game/UIGame.h"
#include "data/player/DataKeys.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "tests/app/desktop/ChildProcess.h"

namespace app::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr uint64_t kSeed = 7;

// A window size to play in: started at `start` (--size), then resized to the size played at
// when that differs. Every shape from a tall phone to a wide monitor must lay the board, the
// score and the tray out as the headless driver does at that size.
struct WindowCase {
  const char* name;
  int width, height;            // where the drag is played
  int startWidth, startHeight;  // the --size of the launch
};
std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }
constexpr int kSlot = 1, kRow = 7, kColumn = 0;

ChildProcess::Options Command(std::vector<std::string> argv, std::vector<std::string> env = {},
                              const fs::path& out = "/dev/null", const fs::path& err = "/dev/null") {
  ChildProcess::Options o;
  o.argv = std::move(argv);
  o.env = std::move(env);
  o.stdoutPath = out.string();
  o.stderrPath = err.string();
  return o;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// The saved game as the store holds it now; empty while there is none.
std::string StoredGame(const fs::path& dataDir) {
  sqlite3* db = nullptr;
  std::string value;
  const std::string file = (dataDir / "prefs.db").string();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 200);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, tess::DataKeys::DataUserSave, -1, SQLITE_STATIC);
      if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

// A virtual X server on a display number it picks itself (-displayfd), so parallel runs and
// other servers on the machine never collide. Stopped with the test, however the test ends.
class VirtualDisplay {
 public:
  bool Start(const fs::path& log) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    ChildProcess::Options options =
        Command({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1700x1100x24", "-nolisten", "tcp"}, {},
                "/dev/null", log);
    options.inheritFd = fds[1];
    const bool started = server_.Start(options);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (started && poll(&p, 1, 10000) > 0) {
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) return false;
    name_ = ":" + number;
    return true;
  }
  const std::string& Name() const { return name_; }

 private:
  ChildProcess server_;
  std::string name_;
};

// A player who has played before, so that a first-play tutorial never takes the place of the
// dealt game that the drag is aimed at.
bool SeedReturningPlayer(const fs::path& dataDir) {
  engine::EngineConfig config;
  config.dataDir = dataDir.string();
  engine::Engine e(config);
  const std::string stats = R"({"DataStatistics": "{\"isRated\":false,\"playtimes\":1,\"wintimes\":0,\"apptimes\":1}"})";
  return SeedPrefs(stats, e.Get<engine::PlayerPrefs>()).empty();
}

struct DragPath {
  engine::Vec2 from, to;  // window pixels, top-left origin
};

tess::BlockContainer* PieceInSlot(const tess::Player& player, int slot) {
  for (tess::BlockContainer* piece : player.blockContainers)
    if (piece && piece->GetSceneObject()->Parent() == player.mBlockContainerParents[slot]) return piece;
  return nullptr;
}

// Where the driver's `drag SLOT ROW COL` presses and releases, found on an engine of its own
// with the same seed and screen: the press on the slot, the release where the lifted piece's
// first square lies over the cell.
std::optional<DragPath> FindDragPath(const fs::path& dataDir, int width, int height) {
  engine::EngineConfig config;
  config.dataDir = dataDir.string();
  config.seed = kSeed;
  config.screenWidth = width;
  config.screenHeight = height;
  engine::Engine e(config);
  LoadGameScene(e);
  if (!HeadlessApp::WaitForGameScreen(e)) return std::nullopt;
  e.StepFrames(60);
  tess::UIGame* game = tess::UIControl::gUIControl->uiGame.Get();
  engine::Camera* camera = engine::Camera::Main(e);
  tess::BlockContainer* piece = PieceInSlot(*game->mPlayer, kSlot);
  if (!piece || !piece->firstBlock || !camera) return std::nullopt;
  const float restScale = piece->GetSceneObject()->LocalScale().x;
  const engine::Vec3 offset =
      (piece->firstBlock->GetSceneObject()->Position() - piece->GetSceneObject()->Position()) * (1 / restScale);
  const engine::Vec3 cell = game->mBoard->GetPosition(kRow, kColumn);
  const engine::Vec3 finger{cell.x - offset.x, cell.y - offset.y - ScriptRunner::kDragLift, 0};
  const engine::Vec3 a = camera->WorldToScreenPoint(game->mPlayer->mBlockContainerParents[kSlot]->Position());
  const engine::Vec3 b = camera->WorldToScreenPoint(finger);
  return DragPath{{a.x, height - a.y}, {b.x, height - b.y}};
}

std::string WithoutFrame(std::string stateLine) {
  const size_t at = stateLine.find(",\"frame\"");
  return at == std::string::npos ? stateLine : stateLine.substr(0, at);
}

// The saved game of a data folder as the driver reads it back at its next start.
std::string ResumedState(const fs::path& dataDir, const fs::path& out, const std::string& size) {
  const int code = ChildProcess::Run(
      Command({TESS_HEADLESS_EXE, "--data-dir", dataDir.string(), "--size", size}, {}, out, out.string() + ".err"),
      60s);
  EXPECT_EQ(code, 0) << ReadText(out.string() + ".err");
  return WithoutFrame(ReadText(out));
}

class WindowDragTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    if (std::string(TESS_DESKTOP_EXE).empty()) GTEST_SKIP() << "this build has no desktop window";
    for (const char* tool : {"Xvfb", "xdotool"})
      if (ChildProcess::FindOnPath(tool).empty())
        GTEST_SKIP() << tool << " is not installed (Debian packages xvfb and xdotool): the window is not tested";
    base = fs::path(TESS_BINARY_DIR) / "test-data/app/desktop/WindowDragTest" / GetParam().name;
    fs::remove_all(base);
    for (const char* dir : {"geometry", "window", "driver"}) fs::create_directories(base / dir);
  }

  fs::path base;
};

TEST_P(WindowDragTest, AMouseDragInTheWindowSavesTheSameGameAsTheDriversDrag) {
  const WindowCase& c = GetParam();
  const std::string size = SizeText(c.width, c.height);
  for (const char* dir : {"geometry", "window", "driver"}) ASSERT_TRUE(SeedReturningPlayer(base / dir)) << dir;
  const std::optional<DragPath> path = FindDragPath(base / "geometry", c.width, c.height);
  ASSERT_TRUE(path) << "the game screen did not come up headless";

  VirtualDisplay display;
  ASSERT_TRUE(display.Start(base / "xvfb.log")) << ReadText(base / "xvfb.log");
  std::vector<std::string> env = {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
  // Under the sanitizers the X and GL drivers the window loads report their own allocations as
  // leaks at exit; the game's code is leak-checked in the headless runs of this test.
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");

  ChildProcess desktop;
  const fs::path log = base / "desktop.log";
  ASSERT_TRUE(desktop.Start(Command({TESS_DESKTOP_EXE, "--verbose", "--data-dir", (base / "window").string(), "--seed",
                                     std::to_string(kSeed), "--size", SizeText(c.startWidth, c.startHeight)},
                                    env, base / "desktop.out", log)));
  // The game screen has opened its game once this line is out.
  ASSERT_TRUE(WaitFor([&] { return ReadText(log).find("Begin at = ") != std::string::npos || desktop.WaitExit(0ms); }, 30s))
      << ReadText(log);
  ASSERT_FALSE(desktop.WaitExit(0ms)) << "the window closed by itself:\n" << ReadText(log);

  const fs::path windowId = base / "window.id";
  ASSERT_TRUE(WaitFor([&] {
    return ChildProcess::Run(Command({"xdotool", "search", "--name", "^Tessarine$"}, env, windowId), 5s) == 0;
  }, 10s));
  std::string window = ReadText(windowId);
  window = window.substr(0, window.find('\n'));
  if (c.startWidth != c.width || c.startHeight != c.height) {
    // The player drags the window's corner: the game is laid out anew for the new shape.
    ASSERT_EQ(ChildProcess::Run(Command({"xdotool", "windowsize", "--sync", window, std::to_string(c.width),
                                         std::to_string(c.height)},
                                        env),
                                10s),
              0);
  }

  // The slide-in of the dealt pieces takes 0.3 s of the game's clock, which follows real time.
  std::this_thread::sleep_for(700ms);
  auto at = [](engine::Vec2 p) { return std::vector<std::string>{std::to_string(std::lround(p.x)), std::to_string(std::lround(p.y))}; };
  std::vector<std::string> drag = {"xdotool", "mousemove", "--window", window};
  for (const std::string& s : at(path->from)) drag.push_back(s);
  drag.insert(drag.end(), {"sleep", "0.15", "mousedown", "1", "sleep", "0.15"});
  constexpr int kMoves = 6;
  for (int i = 1; i <= kMoves; ++i) {
    const float t = static_cast<float>(i) / kMoves;
    const engine::Vec2 p{path->from.x + (path->to.x - path->from.x) * t, path->from.y + (path->to.y - path->from.y) * t};
    drag.insert(drag.end(), {"mousemove", "--window", window});
    for (const std::string& s : at(p)) drag.push_back(s);
    drag.insert(drag.end(), {"sleep", "0.1"});
  }
  drag.insert(drag.end(), {"sleep", "0.15", "mouseup", "1"});
  ASSERT_EQ(ChildProcess::Run(Command(drag, env), 20s), 0);

  // The end-of-move save point is the proof that the move landed.
  ASSERT_TRUE(WaitFor([&] { return StoredGame(base / "window").find("\"currentblockfloor\":1") != std::string::npos; }, 15s))
      << "no move was saved; the store holds: " << StoredGame(base / "window") << "\n" << ReadText(log);

  // Closing the window (SDL turns the terminate signal into a quit) sends the app-pause notice.
  desktop.Signal(SIGTERM);
  const std::optional<int> code = desktop.WaitExit(15s);
  ASSERT_TRUE(code) << "the window did not close";
  EXPECT_EQ(*code, 0) << ReadText(log);
  EXPECT_NE(ReadText(log).find("desktop: closed after "), std::string::npos) << ReadText(log);

  const fs::path script = base / "drag.txt";
  std::ofstream(script) << "frames 300\ndrag " << kSlot << ' ' << kRow << ' ' << kColumn << "\nframes 60\n";
  ASSERT_EQ(ChildProcess::Run(Command({TESS_HEADLESS_EXE, "--data-dir", (base / "driver").string(), "--seed",
                                        std::to_string(kSeed), "--size", size, "--script", script.string()},
                                       {}, "/dev/null", base / "driver.log"),
                               60s),
            0)
      << ReadText(base / "driver.log");

  const std::string fromWindow = ResumedState(base / "window", base / "window.state", size);
  const std::string fromDriver = ResumedState(base / "driver", base / "driver.state", size);
  EXPECT_NE(fromWindow.find("\"floor\":1"), std::string::npos) << fromWindow;
  EXPECT_EQ(fromWindow, fromDriver);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowDragTest,
                         ::testing::Values(WindowCase{"tall", 540, 960, 540, 960},
                                           WindowCase{"square", 900, 900, 900, 900},
                                           WindowCase{"wide", 1000, 600, 1000, 600},
                                           WindowCase{"resized_to_wide", 1024, 768, 540, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::testing
