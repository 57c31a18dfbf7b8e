#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// The tween phase of one frame with `n` running tweens: half generic float tweens through a
// getter and setter (the UI's alpha and fill), half transform moves and scales.
void BM_TweenPhase(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine e;
  Tweens& tweens = e.Get<Tweens>();
  std::vector<float> values(n);
  std::vector<SceneObject*> objects;
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0) {
      float* v = &values[i];
      tweens.To<float>(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f)
          .SetLoops(-1, LoopType::Yoyo)
          .SetEase(Ease::OutBack);
    } else {
      SceneObject* o = e.GetScene().CreateObject("o");
      objects.push_back(o);
      if (i % 4 == 1) TweenMove(*o, {3, 4, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo);
      else TweenScale(*o, 2.f, 0.9f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
  }
  e.Frame(0);
  for (auto _ : state) {
    tweens.OnTweens(1.f / 60);
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = n;
}
BENCHMARK(BM_TweenPhase)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A sequence of 20 tweens and 20 callbacks, stepped over its whole length again and again.
void BM_SequenceStep(benchmark::State& state) {
  Engine e;
  Tweens& tweens = e.Get<Tweens>();
  std::vector<float> values(20);
  int calls = 0;
  Sequence s = tweens.CreateSequence();
  for (int i = 0; i < 20; ++i) {
    float* v = &values[i];
    s.Insert(i * 0.05f, tweens.To<float>(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.3f));
    s.InsertCallback(i * 0.07f, [&calls] { ++calls; });
  }
  s.SetLoops(-1);
  e.Frame(0);
  for (auto _ : state) tweens.OnTweens(1.f / 60);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_SequenceStep)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The cheapest case for comparison: generic float tweens with the linear curve.
void BM_LinearFloatTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine e;
  Tweens& tweens = e.Get<Tweens>();
  std::vector<float> values(n);
  for (int i = 0; i < n; ++i) {
    float* v = &values[i];
    tweens.To<float>(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::Linear);
  }
  e.Frame(0);
  for (auto _ : state) tweens.OnTweens(1.f / 60);
}
BENCHMARK(BM_LinearFloatTweens)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
