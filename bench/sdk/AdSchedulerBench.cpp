// The ad scheduler's per-frame cost: one headless frame of an engine that holds nothing but the
// ad mediation, started from the shipped configuration with its three networks (admob, fb, pnet)
// over the simulated SDKs, once the start-up is over and the first ads are in. The same frame of a
// bare engine is the baseline; the difference is what the scheduler, its adapters and the
// simulated networks cost per frame: the scheduler's component hooks, the networks' delivery
// phase and the main-thread queue, which are asked every frame even when nothing arrives.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdItemFactory.h"
#include "sdk/ads/AdScheduler.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/DefaultConfig.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_BareEngineFrame(benchmark::State& state) {
  engine::Engine e;
  e.StepSeconds(1);
  for (auto _ : state) e.Frame(kFrame);
}
BENCHMARK(BM_BareEngineFrame);

void SchedulerFrames(benchmark::State& state, const char* profile) {
  engine::Engine e;
  e.Get<engine::adnet::SimAdWorld>().LoadProfile(profile);
  KV::AdSdk::REMOTECONFIG_MODE = KV::RemoteMode::Local;
  KV::AdConfig::Instance()->Init({std::make_shared<KV::DefaultConfig>()});
  KV::AdSdk::Init(nullptr, KV::CreateNetworkAdItem);
  e.StepSeconds(10);  // start-up, one network per frame, and the first loads
  const KV::AdScheduler* scheduler = KV::AdScheduler::Find();
  if (!scheduler || scheduler->adList.size() != 3) {
    state.SkipWithError("the scheduler did not start three networks");
    return;
  }
  for (auto _ : state) e.Frame(kFrame);
  state.counters["networks"] = static_cast<double>(scheduler->adList.size());
  state.counters["loads"] = static_cast<double>(e.Get<engine::adnet::SimAdWorld>().Loads().size());
}

void BM_AdSchedulerFrame(benchmark::State& state) { SchedulerFrames(state, "good"); }
BENCHMARK(BM_AdSchedulerFrame);

}  // namespace
