#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "sdk/analytics/GaAnalytics.h"
#include "tests/support/TempFolder.h"

namespace {

// What one analytics event costs the main thread with both back-ends installed and the
// app-analytics service ready: the manager's log line, both back-ends' service calls written
// to the event log's queue, and this event's share of the frame-end commit to the SQLite log
// (state.range(0) events to a frame). The engine log goes to a sink that drops the lines, as
// a release build whose SDK log is off would; the text is still built. The log lives in the
// temporary folder (set TMPDIR to measure another disk).
void BM_OnEventBothBackends(benchmark::State& state) {
  const engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  {
    test_support::TempFolder data("tess-analytics-bench");
    engine::Engine engine(engine::EngineConfig{.dataDir = data.Path()});
    KV::AnalyticsManager& analytics = *KV::AnalyticsManager::Instance();
    analytics.Init({std::make_shared<KV::GaAnalytics>(), std::make_shared<KV::FirebaseAnalytics>([] { return true; })});
    const int perFrame = static_cast<int>(state.range(0));
    int n = 0;
    for (auto _ : state) {
      // The game's most common form: a text value, which reaches both services.
      analytics.OnEvent("ADStatistics_ClickWatchAD", std::string("True"));
      if (++n % perFrame == 0) engine.Frame(1.0 / 60.0);
    }
    engine.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations());
  }
  engine::Log::SetSink(previous);
}
BENCHMARK(BM_OnEventBothBackends)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The caller's part alone: the same event without the frame-end commit (timed by hand around the
// call; a frame commits the queue every 100 events, untimed).
void BM_OnEventCallOnly(benchmark::State& state) {
  const engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  {
    test_support::TempFolder data("tess-analytics-bench");
    engine::Engine engine(engine::EngineConfig{.dataDir = data.Path()});
    KV::AnalyticsManager& analytics = *KV::AnalyticsManager::Instance();
    analytics.Init({std::make_shared<KV::GaAnalytics>(), std::make_shared<KV::FirebaseAnalytics>([] { return true; })});
    int n = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      analytics.OnEvent("ADStatistics_ClickWatchAD", std::string("True"));
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (++n % 100 == 0) engine.Frame(1.0 / 60.0);
    }
    engine.Frame(1.0 / 60.0);
  }
  engine::Log::SetSink(previous);
}
BENCHMARK(BM_OnEventCallOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
