// One headless frame of a busy scene: 1,000 active components (a few levels deep, as screens
// are), 200 running routines of mixed waits.
#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"

namespace {

struct Ticker : engine::Component {
  float acc = 0;
  void Update() override { acc += GetEngine().GetClock().DeltaTime(); }
};

struct Runner : engine::Component {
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
  for (int screen = 0; screen < 10; ++screen) {
    auto* root = scene.CreateObject("screen" + std::to_string(screen));
    for (int group = 0; group < 10; ++group) {
      auto* g = scene.CreateObject("group", root);
      for (int i = 0; i < 10; ++i) scene.CreateObject("item", g)->AddComponent<Ticker>();
    }
  }
  auto* holder = scene.CreateObject("runners");
  for (int i = 0; i < 200; ++i) {
    auto* r = holder->AddComponent<Runner>();
    r->StartRoutine(r->Loop(i));
  }
  e.StepFrames(2);
  for (auto _ : state) e.Frame(1.0 / 60);
  state.counters["components"] = scene.ComponentCount();
  state.counters["routines"] = e.Routines().Count();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
