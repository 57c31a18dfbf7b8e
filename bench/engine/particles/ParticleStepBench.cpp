#include <benchmark/benchmark.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/Particles.h"
#include "engine/runtime/Engine.h"

namespace {

// A full board breaking at once: 64 cells, each with three layers of `burst` particles and a
// 6 x 7 sheet, stepped one 1/60 s frame at a time.
void BM_BoardBreakStep(benchmark::State& state) {
  engine::Engine e;
  std::vector<engine::ParticleSystem*> systems;
  for (int i = 0; i < 64 * 3; ++i) {
    auto* ps = e.GetScene().CreateObject("Crash")->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = {0.5f, 1.0f};
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, static_cast<int>(state.range(0))}};
    ps->textureSheetAnimation.enabled = true;
    ps->textureSheetAnimation.numTilesX = 6;
    ps->textureSheetAnimation.numTilesY = 7;
    systems.push_back(ps);
  }
  auto& service = e.Get<engine::Particles>();
  for (auto _ : state) {
    state.PauseTiming();
    for (auto* ps : systems) ps->Restart();
    service.OnTweens(1 / 60.f);  // the burst
    state.ResumeTiming();
    service.OnTweens(1 / 60.f);
  }
  state.counters["particles"] = service.LiveParticleCount();
}
BENCHMARK(BM_BoardBreakStep)->Arg(10)->Arg(30);

}  // namespace
