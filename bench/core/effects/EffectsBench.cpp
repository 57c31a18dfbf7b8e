// One whole frame of the game screen with its busiest effects in the air at once: a rocket, a
// bomb through its blast, six stars, two prop gains and the points text, all started through the
// screen's own operations. Each run of 45 frames starts a fresh set (outside the timing); the
// "allocs/frame" counter is what the timed frames allocated, on average. The argument says which
// effects fly (31: all of them; 0: none, the same screen for comparison).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/game/Board.h"
#include "core/game/GameTemplates.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/TempFolder.h"
#include "ui/effects/UIFlyText.h"
#include "tests/support/CountedAllocations.h"

namespace tess {
namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kWindow = 45;      // frames timed per set: every effect is still in the air
constexpr int kBombLead = 30;    // the bomb starts earlier, so its blast (0.8 s) falls in the window

struct Screen {
  Screen() : folder("tess-bench-effects"), e(engine::EngineConfig{.dataDir = folder.Path()}) {
    RegisterGameTemplates(e);
    auto* camera = e.GetScene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;
    engine::SceneObject* canvas = e.GetScene().CreateRectObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    game = e.GetTemplates().Instantiate(e, "UIGame", canvas)->GetComponent<UIGame>();
    game->InitWidgets();
    game->Show(false);
    e.StepFrames(3);
    game->mBoard->StartNewGame();
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if ((r + c) % 3 != 0) game->mBoard->SetSquare(r, c, true, 7, false);
  }
  // Every effect of the last set goes, then a new set starts; the actions at their ends do
  // nothing to the board, so every set flies over the same position.
    // Which effects fly: 1 the bomb, 2 the rocket, 4 six stars, 8 the two prop gains, 16 the points
  // text; 0 measures the same screen with nothing in the air, for comparison.
  int mask = 31;
  void StartEffects() {
    engine::SceneObject* parent = game->EffectParent();
    for (const auto& child : parent->Children()) e.GetScene().Destroy(child.get());
    if (mask & 1) game->AnimationPropBomb(game->mBoard->GetCell(4, 4), [] {});
    e.StepFrames(kBombLead);
    if (mask & 2) game->AnimationPropRocket(game->mBoard->GetPosition(2, 0), [] {});
    if (mask & 4)
      for (int i = 0; i < 6; ++i) game->AnimationGainStar(game->mBoard->GetPosition(i, i), i % 2 == 0, i < 3);
    if (mask & 8) {
      game->mPropRow->AnimationGainProp(true, game->mBoard->GetPosition(6, 2), {});
      game->mPropBomb->AnimationGainProp(false, game->mBoard->GetPosition(6, 5), {});
    }
    if (mask & 16)
      if (UIFlyText* text = UIFlyText::Create(parent)) text->ShowFlyText(game->mBoard->GetPosition(3, 3), "120");
    game->mEneryCount = 0;  // the stars' energy, so the rotate control keeps its look
    game->mPropRow->mEneryCount = 0;
    game->mPropBomb->mEneryCount = 0;
    e.StepFrames(1);
  }
  test_support::TempFolder folder;  // removed once the engine, declared after it, has closed its store
  engine::Engine e;
  UIGame* game = nullptr;
};

void BM_FrameWithEveryEffectInFlight(benchmark::State& state) {
  Screen s;
  s.mask = static_cast<int>(state.range(0));
  state.SetLabel(s.mask ? "every effect" : "nothing in the air");
  engine::LogCapture quiet;
  long allocations = 0, frames = 0;
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      s.StartEffects();
      left = kWindow;
      state.ResumeTiming();
    }
    const long before = test_support::Allocations();
    s.e.Frame(kDt);
    allocations += test_support::Allocations() - before;
    ++frames;
    --left;
  }
  state.counters["effects"] = static_cast<double>(s.game->EffectParent()->Children().size());
  state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  quiet.Clear();
}
BENCHMARK(BM_FrameWithEveryEffectInFlight)->Arg(0)->Arg(31)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tess
