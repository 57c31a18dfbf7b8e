/*
 * Runs the driver from the arguments to the exit code. RunHeadless parses the command line and
 * hands the options to HeadlessApp; Run settles the data folder, and RunIn reads the inputs,
 * builds the engine, seeds the prefs, loads the scene with its simulated ads, then plays script,
 * bot and picture in that order, leaving at the first failure. Bad input goes through Usage, which
 * answers 2, while trouble during play answers 1. The engine lives only inside RunIn, so it is
 * gone before Run deletes a temporary folder.
 */
#include "app/headless/HeadlessApp.h"

#include "sdk/ads/AdInspectorView.h"
#include "sdk/ads/AdSimulation.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <utility>

#include "app/common/GameScene.h"
#include "app/headless/BotPlayer.h"
#include "app/headless/PrefsSeed.h"
#include "app/headless/ScriptParser.h"
#include "app/headless/ScriptRunner.h"
#include "core/control/UIControl.h"
#include "core/game/UIGame.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "ui/framework/UILoadingScene.h"

namespace app {

namespace {

// A folder opens as a stream too and reads as empty: only a regular file (or a pipe) is read.
bool ReadFile(const std::string& path, std::string& text) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

constexpr const char* kTemporaryPrefix = "tessarine-headless-";
constexpr const char* kOwnerFile = "owner.pid";

// A fresh folder of its own, so a run without --data-dir never touches the player's saved game.
// It holds the run's process id, so that a later run can tell it from one still in use.
std::string MakeTemporaryDataDir() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
  // mkdtemp fills in the six X's in place, so afterwards pattern is the folder's real name. The
  // empty string tells Run that no folder could be made.
  if (ec || !mkdtemp(pattern.data())) return {};
  std::ofstream(std::filesystem::path(pattern) / kOwnerFile) << getpid() << '\n';
  return pattern;
}

// Runs that died (killed, crashed) never removed their temporary folders. A folder whose run is
// gone is removed; one without an owner yet is left for an hour, as its run may be starting.
void RemoveAbandonedTemporaryDataDirs() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (ec) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(temp, ec)) {
    const std::string name = entry.path().filename().string();
    // Only real folders with the driver's own prefix are considered; a symlink with such a name is
    // left alone.
    if (name.rfind(kTemporaryPrefix, 0) != 0 || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
    // Stays 0 when the owner file is missing or holds no number, which selects the age test below.
    long owner = 0;
    std::ifstream(entry.path() / kOwnerFile) >> owner;
    bool abandoned;
    if (owner > 0) {
      // Signal 0 only asks whether the process exists. A failure other than ESRCH, such as EPERM
      // for another user's process, means it is still there, so the folder is kept.
      abandoned = kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH;
    } else {
      const auto age = fs::file_time_type::clock::now() - fs::last_write_time(entry.path(), ec);
      abandoned = !ec && age > std::chrono::hours(1);
    }
    if (abandoned) fs::remove_all(entry.path(), ec);
  }
}

}  // namespace

HeadlessApp::HeadlessApp(HeadlessOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int HeadlessApp::Usage(const std::string& message) {
  err_ << "tessarine-headless: " << message << '\n' << HeadlessUsage();
  return 2;
}

bool HeadlessApp::WaitForGameScreen(engine::Engine& engine, int frameLimit) {
  auto up = [] {
    tess::UIControl* control = tess::UIControl::gUIControl.Get();
    if (!control || !control->uiGame) return false;
    // The loading scene may be null, which counts as gone.
    const tess::UILoadingScene* loading = control->uiLoadingScene.Get();
    return control->uiGame->GetSceneObject()->ActiveInHierarchy() &&
           (!loading || !loading->GetSceneObject()->ActiveSelf());
  };
  // Looks before each step and once more after the last, so a screen that comes up on the final
  // frame still counts. The default limit of 1200 frames at 1/60 s is 20 seconds of game time.
  for (int frame = 0; frame < frameLimit; ++frame) {
    if (up()) return true;
    engine.Frame(1.0 / 60.0);
  }
  return up();
}

int HeadlessApp::Run() {
  RemoveAbandonedTemporaryDataDirs();
  if (options_.dataDir.empty()) {
    const std::string dir = MakeTemporaryDataDir();
    if (dir.empty()) {
      err_ << "tessarine-headless: could not make a temporary data folder\n";
      return 1;
    }
    const int code = RunIn(dir);
    // Errors in the clean-up are dropped so that they cannot change the run's exit code.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return code;
  }
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec) return Usage("--data-dir: cannot make '" + options_.dataDir + "': " + ec.message());
  return RunIn(options_.dataDir);
}

int HeadlessApp::RunIn(const std::string& dataDir) {
  // Both input files are read before the engine exists, so an unreadable file or a script that
  // does not parse ends the run before any game starts.
  Script script;
  if (!options_.scriptFile.empty()) {
    std::string text;
    if (!ReadFile(options_.scriptFile, text))
      return Usage("--script: cannot read '" + options_.scriptFile + "' (not a readable file)");
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.Ok()) return Usage(options_.scriptFile + ": " + parsed.error);
    script = std::move(parsed.commands);
  }
  std::string prefsText;
  if (!options_.prefsFile.empty() && !ReadFile(options_.prefsFile, prefsText))
    return Usage("--prefs: cannot read '" + options_.prefsFile + "'");

  engine::EngineConfig config;
  config.dataDir = dataDir;
  if (options_.seed) config.seed = *options_.seed;
  config.screenWidth = options_.width;
  config.screenHeight = options_.height;
  engine::Engine engine(config);
  if (!options_.prefsFile.empty()) {
    // Has to come before LoadGameScene, so that the scene starts with the seeded values already in
    // the store.
    const std::string problem = SeedPrefs(prefsText, engine.Get<engine::PlayerPrefs>());
    if (!problem.empty()) return Usage(options_.prefsFile + ": " + problem);
  }
  LoadGameScene(engine);
  std::string problem;
  if (!KV::StartSimulatedAds(engine, engine.GetScene().Find("Canvas"),
                             {.profile = options_.adsProfile, .configFile = options_.adConfigFile}, problem))
    return Usage(problem);
  KV::AdInspectorView::Create(engine, engine.GetScene().Find("Canvas"));  // the script's `inspector`

  ScriptRunner runner(engine, out_, err_);
  // A failed script ends the run here: neither the bot nor the --shot picture follows.
  if (!script.empty()) {
    if (int code = runner.Run(script); code != 0) return code;
  }
  if (!options_.bot.empty()) {
    if (!WaitForGameScreen(engine)) {
      err_ << "tessarine-headless: the game screen did not come up\n";
      return 1;
    }
    if (int code = PlayGreedyBot(engine, runner, {.moves = options_.moves, .retry = options_.retry}, err_); code != 0) return code;
  }
  if (options_.scriptFile.empty() && options_.bot.empty()) {
    if (!WaitForGameScreen(engine)) {
      err_ << "tessarine-headless: the game screen did not come up\n";
      return 1;
    }
    runner.PrintState();
  }
  if (!options_.shotFile.empty() && !runner.Shot(options_.shotFile)) return 1;
  return 0;
}

int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  HeadlessOptionsResult parsed = ParseHeadlessOptions(args);
  // Help is shown only for a good command line: "--help --bogus" reports the error and answers 2.
  if (parsed.options.help && parsed.error.empty()) {
    out << HeadlessUsage();
    return 0;
  }
  if (!parsed.error.empty()) {
    err << "tessarine-headless: " << parsed.error << '\n' << HeadlessUsage();
    return 2;
  }
  return HeadlessApp(std::move(parsed.options), out, err).Run();
}

}  // namespace app
