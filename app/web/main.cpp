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
#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdSimulation.h"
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
// desktop's files, one a call between frames once the game shows (making them all takes about
// half a second, which the first frame would otherwise wait for). Until a sound is made its file
// is empty and the speakers know it is coming: the game loads it as usual, and the music, asked
// for at once, starts when it is made.
class SoundMaker {
 public:
  void Begin(engine::WebAudioBackend& speakers) {
    speakers_ = &speakers;
    recipes_ = tess::synth::SoundRecipes();
    std::error_code ec;
    std::filesystem::create_directories(kFolder, ec);
    for (const auto& recipe : recipes_) {
      const std::string file = FileOf(recipe.name);
      if (!tess::synth::WriteFile(file, {})) engine::Log::Warning("web: cannot keep the sound " + recipe.name + "; it plays nothing");
      speakers.ExpectClip(file);
    }
  }

  // Makes the next sound; answers how many are left.
  int MakeNext() {
    if (next_ >= recipes_.size()) return 0;
    const tess::synth::SoundRecipe& recipe = recipes_[next_++];
    const std::string file = FileOf(recipe.name);
    if (tess::synth::WriteFile(file, tess::synth::EncodeWav(recipe.make().pcm)))
      speakers_->ClipMade(file);
    else
      engine::Log::Warning("web: cannot keep the sound " + recipe.name + "; it plays nothing");
    const int left = static_cast<int>(recipes_.size() - next_);
    if (left == 0) recipes_ = {};  // their closures are not needed again
    return left;
  }

 private:
  static constexpr const char* kFolder = "/assets/Sound";
  static std::string FileOf(const std::string& name) { return std::string(kFolder) + "/" + name + ".wav"; }

  engine::WebAudioBackend* speakers_ = nullptr;
  std::vector<tess::synth::SoundRecipe> recipes_;
  size_t next_ = 0;
};

SoundMaker gSounds;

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
// The page calls this between frames until it answers 0: makes one more sound.
extern "C" EMSCRIPTEN_KEEPALIVE int tess_web_make_sound() { return gSounds.MakeNext(); }

int main() {
  engine::EngineConfig config;
  config.assetRoot = "/assets";
  config.dataDir = "/player";
  config.seed = PageSeed();
  gEngine = std::make_unique<engine::Engine>(config);
  auto speakers = std::make_unique<engine::WebAudioBackend>();
  if (speakers->Available()) {
    gSounds.Begin(*speakers);
    gEngine->Get<engine::Audio>().SetBackend(std::move(speakers));
  } else {
    engine::Log::Warning("web: this browser has no Web Audio; the game plays silently");
  }
  gShell = std::make_unique<app::WebShell>(*gEngine);
  gShell->Open();
  app::LoadGameScene(*gEngine);
  // The ad networks are simulated, as on the desktop; the player watches their ads and closes them.
  gEngine->Get<engine::adnet::SimAdWorld>().SetAttended(true);
  std::string problem;
  if (!KV::StartSimulatedAds(*gEngine, gEngine->GetScene().Find("Canvas"), {}, problem))
    engine::Log::Error("web: the simulated ad networks: " + problem);
  engine::Log::Info("web: the game is loaded");
  // main returns; the page drives the frames from here on (tessarine-page.js).
  return 0;
}
