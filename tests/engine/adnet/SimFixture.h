#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/adnet/AdNetworks.h"
#include "engine/adnet/MainThreadQueue.h"
#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/runtime/Engine.h"

namespace adnet_test {

using namespace engine::adnet;

// An engine with the simulated networks, a profile every test shapes for itself, and a journal
// of callbacks with the thread each one ran on.
class SimFixture : public ::testing::Test {
 protected:
  engine::Engine engine;
  SimAdWorld& world = engine.Get<SimAdWorld>();
  AdNetworks& networks = engine.Get<AdNetworks>();
  std::vector<std::string> journal;
  std::vector<std::thread::id> threads;
  const std::thread::id mainThread = std::this_thread::get_id();

  SimFixture() { Profile([](SimNetworkProfile&) {}); }

  // The same behaviour for all three networks: full fill, loads answering after 1 s, videos of
  // 10 s, unless `shape` says otherwise.
  void Profile(const std::function<void(SimNetworkProfile&)>& shape) {
    SimProfile profile;
    SimNetworkProfile p;
    p.fillRate = 1;
    p.latencyMin = p.latencyMax = 1;
    p.initLatency = 0.5;
    p.interstitialSeconds = 5;
    p.closeButtonAfter = 3;
    p.videoSeconds = 10;
    shape(p);
    profile.a = profile.b = profile.c = p;
    world.SetProfile(profile);
  }

  std::function<void()> Note(std::string what) {
    return [this, what] {
      journal.push_back(what);
      threads.push_back(std::this_thread::get_id());
    };
  }
  std::function<void(const std::string&)> NoteText(std::string what) {
    return [this, what](const std::string& text) {
      journal.push_back(what + ":" + text);
      threads.push_back(std::this_thread::get_id());
    };
  }
  void Wire(AdObject& ad) {
    ad.handlers.loaded = Note("loaded");
    ad.handlers.failedToLoad = NoteText("failed");
    ad.handlers.opened = Note("opened");
    ad.handlers.rewarded = Note("rewarded");
    ad.handlers.closed = Note("closed");
    ad.handlers.failedToShow = NoteText("show-failed");
  }
  std::string Journal() const {
    std::string out;
    for (const auto& line : journal) out += (out.empty() ? "" : " ") + line;
    return out;
  }
  void Seconds(double s) { engine.StepSeconds(s); }
};

}  // namespace adnet_test
