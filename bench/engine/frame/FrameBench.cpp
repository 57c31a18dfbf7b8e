// One headless frame of a busy scene: 1,000 active components (a few levels deep, as screens
// are), 200 running routines of mixed waits and 200 running tweens (moves, scales, punches).
#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// The update load: a thousand of these each read the engine clock and add to a member once per
// update.
struct Ticker : engine::Component {
  float acc = 0;
  void Update() override { acc += GetEngine().GetClock().DeltaTime(); }
};

struct Runner : engine::Component {
  // Never returns, so a started routine stays live for the whole run. The kind is taken by value,
  // so the coroutine frame keeps its own copy across waits; kind 199 gives 199 % 3 = 1 and waits
  // three frames each time round.
  engine::Routine Loop(int kind) {
    while (true) {
      switch (kind % 3) {
        case 0:
          co_await engine::NextFrame();
          break;
        case 1:
          co_await engine::WaitFrames(3);
          break;
        default:
          co_await engine::WaitSeconds(0.05);
          break;
      }
    }
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Engine e;
  auto& scene = e.GetScene();
  // 10 screens x 10 groups x 10 items gives the 1,000 tickers, each three levels down.
  for (int screen = 0; screen < 10; ++screen) {
    auto* root = scene.CreateObject("screen" + std::to_string(screen));
    for (int group = 0; group < 10; ++group) {
      auto* g = scene.CreateObject("group", root);
      for (int i = 0; i < 10; ++i) scene.CreateObject("item", g)->AddComponent<Ticker>();
    }
  }
  std::vector<engine::SceneObject*> movers;
  // Loops of -1 repeat without end, so the tween load does not run out however many frames are
  // timed. The split is 67 moves, 67 scales and 66 punches.
  for (int i = 0; i < 200; ++i) {
    auto* o = scene.CreateObject("mover");
    movers.push_back(o);
    switch (i % 3) {
      case 0:
        engine::TweenMove(*o, {5, 5, 0}, 2.f).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        engine::TweenScale(*o, 1.5f, 1.f).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      default:
        engine::TweenPunchScale(*o, {0.2f, 0.2f, 0}, 0.5f).SetLoops(-1);
        break;
    }
  }
  auto* holder = scene.CreateObject("runners");
  for (int i = 0; i < 200; ++i) {
    auto* r = holder->AddComponent<Runner>();
    r->StartRoutine(r->Loop(i));
  }
  // Stepped before timing, so first-frame work stays out of the figure.
  e.StepFrames(2);
  for (auto _ : state) e.Frame(1.0 / 60);
  state.counters["components"] = scene.ComponentCount();
  state.counters["routines"] = e.Routines().Count();
  state.counters["tweens"] = e.Get<engine::Tweens>().ActiveCount();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
