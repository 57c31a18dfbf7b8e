// Cross-promotion at start-up with a warm cache: from SelfAd::Init until the first interstitial
// picture is on its widget, through the real path: the campaign document fetched by the engine's
// HTTP service (the shipped sample campaign through its file URL, as `./tessarine play` reads
// it), the document routine building one campaign per fixed step, the twelve pictures (three
// icons, nine portraits) found in the cache and checked, the round-robin pick and the picture
// routine. Frames are stepped back to back at the fixed step (no sleeping), so the time is what
// the start-up costs the main thread plus the wait for the HTTP worker's answer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "sdk/promo/SelfAd.h"
#include "sdk/util/UIUtils.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kStep = 0.02;

int LoadedPictures(KV::SelfAd& promo) {
  int n = 0;
  for (const auto& campaign : promo.selfAdUnitList) {
    for (const auto& a : campaign->assetsIcon) n += a->isLoaded;
    for (const auto& a : campaign->assetsPortrait) n += a->isLoaded;
  }
  return n;
}

using Clock = std::chrono::steady_clock;

struct Start {
  bool ok = false;
  double firstPicture = 0;  // seconds from Init until the first picture is on its widget
  double wholeSet = 0;      // ... until every campaign is built with its twelve pictures loaded
  int frames = 0;
};

// One start of cross-promotion in `e`, whose data folder holds the cache.
Start StartCampaigns(engine::Engine& e) {
  Start result;
  const auto begin = Clock::now();
  KV::SelfAd* promo = KV::SelfAd::Instance();
  promo->Init("", "", "");
  auto* image = e.GetScene().CreateRectObject("Picture")->AddComponent<engine::RawImage>();
  bool asked = false, shown = false;
  // Bounded by the wall clock: the frames run back to back while the HTTP worker answers.
  for (int frame = 1; Clock::now() - begin < std::chrono::seconds(5); ++frame) {
    e.Frame(kStep);
    if (!asked) {
      if (KV::SelfAdCampaignPtr campaign = promo->GetInterstitial(true)) {
        asked = true;
        image->StartRoutine(KV::UIUtils::SetTexture(image, campaign->GetInterstitial(true), [&] {
          shown = image->HasTexture();
          result.firstPicture = std::chrono::duration<double>(Clock::now() - begin).count();
        }));
      }
    }
    if (shown && promo->selfAdUnitList.size() == 3 && LoadedPictures(*promo) == 12) {
      result.ok = true;
      result.frames = frame;
      result.wholeSet = std::chrono::duration<double>(Clock::now() - begin).count();
      return result;
    }
  }
  return result;
}

void BM_CachedCampaignSetAtStartUp(benchmark::State& state) {
  test_support::TempFolder folder("promo-bench");
  {
    // The first start fills the cache.
    engine::Engine warm(engine::EngineConfig{.dataDir = folder.Path()});
    warm.MakeCurrent();
    KV::SelfAd::Instance()->Init("", "", "");
    for (int i = 0; i < 3000 && LoadedPictures(*KV::SelfAd::Instance()) < 12; ++i) {
      warm.Frame(kStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (LoadedPictures(*KV::SelfAd::Instance()) != 12) {
      state.SkipWithError("the sample campaign's twelve pictures did not arrive");
      return;
    }
  }
  double firstPicture = 0;
  int frames = 0;
  for (auto _ : state) {
    auto e = std::make_unique<engine::Engine>(engine::EngineConfig{.dataDir = folder.Path()});
    e->MakeCurrent();
    const Start start = StartCampaigns(*e);
    if (!start.ok) {
      state.SkipWithError("the cached campaigns did not come up");
      return;
    }
    state.SetIterationTime(start.wholeSet);
    firstPicture += start.firstPicture;
    frames = start.frames;
    e.reset();
  }
  // The mean time to the first picture, and the fixed steps the document routine needed.
  state.counters["firstPictureMs"] = benchmark::Counter(firstPicture * 1000 / static_cast<double>(state.iterations()));
  state.counters["frames"] = frames;
}
BENCHMARK(BM_CachedCampaignSetAtStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
