// The desktop build of the game: a window, the mixer's sound, the game's scene.
#include <SDL.h>
#include <malloc.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "app/common/GameScene.h"
#include "app/desktop/DesktopLog.h"
#include "app/desktop/DesktopShell.h"
#include "core/control/UIControl.h"
#include "core/game/UIGame.h"
#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdInspectorView.h"
#include "sdk/ads/AdSimulation.h"
#include "ui/framework/UILoadingScene.h"

namespace {

constexpr const char* kUsage =
    "usage: tessarine-desktop [--data-dir DIR] [--seed N] [--size WxH] [--frames N] [--no-vsync] [--stats]\n"
    "                         [--renderer auto|gl|software] [--verbose] [--ads [PROFILE]] [--ad-config FILE.json]\n"
    "                         [--shot FILE.png]\n";

// A player expects a new deal at every launch: the clock and the system's entropy together, so
// two windows started in the same microsecond still differ. --seed replays a given deal.
uint64_t FreshSeed() {
  std::random_device entropy;
  const uint64_t fromDevice = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
  const auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return fromDevice ^ (now * 0x9e3779b97f4a7c15ULL);
}

// SDL's own drivers (x11, wayland) need a display to show anything; without one SDL falls back to
// an off-screen driver and the game would run where nobody can see it. A driver named on purpose
// (SDL_VIDEODRIVER=offscreen or dummy, for measurements) is left alone.
bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// The whole of `text` as a number, or false (a prefix such as "12abc" is no number either).
template <class T>
bool ReadWhole(const char* text, T& out) {
  const char* end = text + std::strlen(text);
  auto [stop, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && stop == end && stop != text;
}

bool ReadSize(const char* text, int& width, int& height) {
  const char* x = std::strchr(text, 'x');
  if (!x) return false;
  const std::string w(text, x);
  return ReadWhole(w.c_str(), width) && ReadWhole(x + 1, height) && width >= 16 && height >= 16 && width <= 8192 &&
         height <= 8192;
}

int BadValue(const std::string& option, const char* value, const char* expected) {
  std::fprintf(stderr, "tessarine-desktop: %s: expected %s, got '%s'\n%s", option.c_str(), expected, value, kUsage);
  return 2;
}

int RunDesktop(int argc, char** argv) {
  const double start =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  engine::EngineConfig config;
  app::ShellOptions options;
  bool verbose = false, seedGiven = false;
  KV::AdSimulationOptions ads;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--data-dir" && hasValue) {
      config.dataDir = argv[++i];
      if (config.dataDir.empty()) return BadValue(arg, argv[i], "a folder");
    }
    else if (arg == "--seed" && hasValue) {
      if (!ReadWhole(argv[++i], config.seed)) return BadValue(arg, argv[i], "a whole number");
      seedGiven = true;
    }
    else if (arg == "--size" && hasValue) {
      if (!ReadSize(argv[++i], options.width, options.height)) return BadValue(arg, argv[i], "WxH from 16 to 8192");
    }
    else if (arg == "--frames" && hasValue) {
      if (!ReadWhole(argv[++i], options.maxFrames) || options.maxFrames < 0)
        return BadValue(arg, argv[i], "a whole number >= 0");
    }
    else if (arg == "--no-vsync") options.vsync = false;
    else if (arg == "--stats") options.printStats = true;
    else if (arg == "--verbose") verbose = true;
    else if (arg == "--ads") {
      // The profile may be left out: the SDK settings record names one.
      if (hasValue && argv[i + 1][0] != '-') ads.profile = argv[++i];
    }
    else if (arg == "--ad-config" && hasValue) ads.configFile = argv[++i];
    else if (arg == "--shot" && hasValue) options.shotFile = argv[++i];
    else if (arg == "--renderer" && hasValue && (std::strcmp(argv[i + 1], "gl") == 0 || std::strcmp(argv[i + 1], "software") == 0 || std::strcmp(argv[i + 1], "auto") == 0)) {
      const std::string value = argv[++i];
      options.renderer = value == "gl" ? app::RendererChoice::Gl : value == "software" ? app::RendererChoice::Software : app::RendererChoice::Auto;
    }
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (!HasDisplay()) {
    std::fputs("tessarine: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
               "  Start it from a desktop session, or run the game headless: ./tessarine sim --bot greedy\n",
               stderr);
    return 1;
  }
  if (!seedGiven) config.seed = FreshSeed();
  const std::string dataFolder = engine::PlayerDataFolder(config);
  app::DesktopLog log(dataFolder, verbose);
  engine::Log::Info("desktop: seed " + std::to_string(config.seed) + "; log " + log.Path());

  engine::Engine e(config);
  auto mixer = std::make_unique<engine::MixerAudioBackend>();
  if (mixer->Available()) e.Get<engine::Audio>().SetBackend(std::move(mixer));
  app::LoadGameScene(e);
  // The ad networks are simulated; on the desktop the player watches their ads: they close
  // them, and a video pays only when its countdown has run out.
  e.Get<engine::adnet::SimAdWorld>().SetAttended(true);
  std::string problem;
  if (!KV::StartSimulatedAds(e, e.GetScene().Find("Canvas"), ads, problem)) {
    std::fprintf(stderr, "tessarine-desktop: %s\n", problem.c_str());
    return 2;
  }
  KV::AdInspectorView::Create(e, e.GetScene().Find("Canvas"));  // F2 opens it
  options.gameScreenShown = [] {
    const tess::UIControl* control = tess::UIControl::gUIControl.Get();
    if (!control || !control->uiGame) return false;
    const tess::UILoadingScene* loading = control->uiLoadingScene.Get();
    return control->uiGame->GetSceneObject()->ActiveInHierarchy() &&
           (!loading || !loading->GetSceneObject()->ActiveSelf());
  };
  app::DesktopShell shell(options);
  if (!shell.Open(e, start)) return 1;
  shell.Run(e);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Rasterised sprites and decoded pictures are megabytes each and short-lived: served straight
  // from the system, they go back to it when freed. Left to glibc's sliding threshold, the first
  // few freed ones raise it and the later ones stay in the heap (about 15 MB after the start-up).
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  const int code = RunDesktop(argc, argv);
  // After the engine, the mixer and the window are gone: SDL's last subsystems (the desktop bus
  // among them) are shut down only here.
  SDL_Quit();
  return code;
}
