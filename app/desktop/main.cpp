// The desktop build of the game: a window, the mixer's sound, the game's scene.
#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/common/GameScene.h"
#include "app/desktop/DesktopShell.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/MixerAudioBackend.h"
#include "engine/runtime/Engine.h"

namespace {

int RunDesktop(int argc, char** argv) {
  const double start =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  engine::EngineConfig config;
  app::ShellOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data-dir" && hasValue) config.dataDir = argv[++i];
    else if (arg == "--seed" && hasValue) config.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--size" && hasValue) std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
    else if (arg == "--frames" && hasValue) options.maxFrames = std::atoi(argv[++i]);
    else if (arg == "--no-vsync") options.vsync = false;
    else if (arg == "--stats") options.printStats = true;
    else if (arg == "--renderer" && hasValue && (std::strcmp(argv[i + 1], "gl") == 0 || std::strcmp(argv[i + 1], "software") == 0 || std::strcmp(argv[i + 1], "auto") == 0)) {
      const std::string value = argv[++i];
      options.renderer = value == "gl" ? app::RendererChoice::Gl : value == "software" ? app::RendererChoice::Software : app::RendererChoice::Auto;
    }
    else {
      std::fprintf(stderr,
                   "usage: tessarine-desktop [--data-dir DIR] [--seed N] [--size WxH] [--frames N] [--no-vsync] [--stats] [--renderer auto|gl|software]\n");
      return 2;
    }
  }
  engine::Engine e(config);
  auto mixer = std::make_unique<engine::MixerAudioBackend>();
  if (mixer->Available()) e.Get<engine::Audio>().SetBackend(std::move(mixer));
  app::LoadGameScene(e);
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
