// The browser build of the game: the page's canvas, the page's storage, the game's scene.
#include <emscripten/emscripten.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "app/common/GameScene.h"
#include "app/web/WebShell.h"
#include "engine/audio/Audio.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tools/synth/Sounds.h"

namespace {

std::unique_ptr<engine::Engine> gEngine;
std::unique_ptr<app::WebShell> gShell;

// A new deal at every visit: the browser's entropy (crypto.getRandomValues) and the clock.
uint64_t FreshSeed() {
  std::random_device entropy;
  const uint64_t fromDevice = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
  const auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return fromDevice ^ (now * 0x9e3779b97f4a7c15ULL);
}

// The sounds are not downloaded: the page makes them with the same synthesiser that wrote the
// desktop's files, into the page's file system where the game looks for them, before the game
// loads (it preloads them).
void WriteSounds(const std::vector<tess::synth::SoundFile>& sounds) {
  std::error_code ec;
  std::filesystem::create_directories("/assets/Sound", ec);
  for (const auto& sound : sounds)
    if (!tess::synth::WriteFile("/assets/Sound/" + sound.name + ".wav", tess::synth::EncodeWav(sound.pcm)))
      engine::Log::Warning("web: cannot keep the sound " + sound.name + "; it plays nothing");
}


// A deal can be replayed: the page's address may name the seed (`index.html?seed=N`), as the
// desktop's --seed does; without one, or with one that is not a number, every visit deals anew.
EM_JS(double, tess_page_seed, (), {
  const text = new URLSearchParams(window.location.search).get("seed");
  return text !== null && /^[0-9]{1,15}$/.test(text) ? Number(text) : -1;
});

uint64_t PageSeed() {
  const double given = tess_page_seed();
  return given >= 0 ? static_cast<uint64_t>(given) : FreshSeed();
}

}  // namespace

// The page calls these: one frame (answers how long until the next one is needed), a new canvas size.
extern "C" EMSCRIPTEN_KEEPALIVE double tess_web_frame(double nowMs) { return gShell ? gShell->Frame(nowMs) : -1; }
extern "C" EMSCRIPTEN_KEEPALIVE void tess_web_resize(int width, int height) {
  if (gShell) gShell->Resize(width, height);
}

int main() {
  engine::EngineConfig config;
  config.assetRoot = "/assets";
  config.dataDir = "/player";
  config.seed = PageSeed();
  const double synthStart = emscripten_get_now();
  WriteSounds(tess::synth::MakeAllSounds());
  engine::Log::Info("web: sounds made in " + std::to_string(static_cast<int>(emscripten_get_now() - synthStart)) + " ms");
  gEngine = std::make_unique<engine::Engine>(config);
  auto speakers = std::make_unique<engine::WebAudioBackend>();
  if (speakers->Available()) gEngine->Get<engine::Audio>().SetBackend(std::move(speakers));
  gShell = std::make_unique<app::WebShell>(*gEngine);
  gShell->Open();
  app::LoadGameScene(*gEngine);
  engine::Log::Info("web: the game is loaded");
  // main returns; the page drives the frames from here on (tessarine-page.js).
  return 0;
}
