#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdItemFactory.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/RemoteConfigProvider.h"
#include "sdk/util/AdSdkError.h"
#include "sdk/util/Messenger.h"
#include "tests/sdk/ads/MemoryConfig.h"

namespace KV::test {

// The scheduler over the three simulated networks: a configuration a test writes entry by
// entry, a profile it shapes, a wall clock that follows the engine's (plus whatever the test
// adds for a long pause), and a journal of the bus messages with the thread each one ran on.
class AdSimFixture : public ::testing::Test {
 protected:
  struct Heard {
    std::string network;
    AdEvent event;
    double time;
  };

  AdSimFixture() {
    AdSdk::REMOTECONFIG_MODE = RemoteMode::EngineSettings;
    AdSdk::BANNER_POSITION = AdBannerPosition::Bottom;
    config->entries = {
        {"ad_provider", "admob=1;fb=1;pnet=1"},
        {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1;retry_times=2;retry_interval=10"},
        {"banner_opts", "admob_b=9;fb_b=6;pnet2_b=3"},
        {"full_opts", "admob_f=9;fb_f=6;pnet2_f=3"},
        {"video_opts", "admob_v=9;fb_v=6;pnet2_v=3"},
        {"admob_ids", "admob_b=a-banner;admob_f=a-inter;admob_v=a-video;admob_r=a-rect"},
        {"fb_ids", "fb_b=b-banner;fb_f=b-inter;fb_v=b-video"},
        {"pnet2_ids", "pnet2_b=banner;pnet2_f=interstitial;pnet2_v=rewardedVideo;app_key=c-app"},
    };
    Profile([](engine::adnet::SimNetworkProfile&) {});
    Messenger::AddListener<AdUnit*, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, [this](AdUnit* unit, AdEvent event) {
      heard.push_back({unit->ToString(), event, engine.GetClock().Time()});
      offMain += std::this_thread::get_id() != mainThread;
    });
    Messenger::AddListener<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, [this](AdSdkError error) {
      errors.push_back(error);
      offMain += std::this_thread::get_id() != mainThread;
    });
  }

  // The same behaviour for all three networks: full fill, loads answering after 1 s, videos of
  // 10 s, interstitials of 5 s, no faults, unless `shape` says otherwise.
  void Profile(const std::function<void(engine::adnet::SimNetworkProfile&)>& shape) {
    engine::adnet::SimNetworkProfile p;
    p.latencyMin = p.latencyMax = 1;
    p.initLatency = 0.5;
    p.videoSeconds = 10;
    p.interstitialSeconds = 5;
    shape(p);
    engine::adnet::SimProfile profile;
    profile.a = profile.b = profile.c = p;
    world.SetProfile(profile);
  }

  // Sets entries of the document (before Start).
  void Set(const std::string& entry, const std::string& value) { config->entries[entry] = value; }

  // Loads the configuration and starts the scheduler with this SDK's adapters, then runs
  // `frames` frames (enough for the networks to start, one per frame).
  AdScheduler& Start(int frames = 10) {
    AdConfig::Instance()->Init({config});
    AdSdk::Init(nullptr, CreateNetworkAdItem);
    AdScheduler& s = *AdScheduler::Find();
    s.clock = [this] { return wallStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                              std::chrono::duration<double>(engine.GetClock().Time() + extraWall)); };
    engine.StepFrames(frames);
    return s;
  }
  AdScheduler& Scheduler() { return *AdScheduler::Find(); }
  AdBase* Ad(const std::string& name) {
    for (auto& [key, ad] : Scheduler().adList)
      if (ad->ToString() == name) return ad.get();
    return nullptr;
  }

  void Seconds(double s) { engine.StepSeconds(s); }
  // The networks whose `event` was heard, in order, as "admob fb ...".
  std::string Who(AdEvent event) const {
    std::string out;
    for (const Heard& h : heard)
      if (h.event == event) out += (out.empty() ? "" : " ") + h.network;
    return out;
  }
  int Count(AdEvent event, const std::string& network = {}) const {
    int n = 0;
    for (const Heard& h : heard) n += h.event == event && (network.empty() || h.network == network);
    return n;
  }
  int Errors(AdSdkError error) const {
    int n = 0;
    for (AdSdkError e : errors) n += e == error;
    return n;
  }

  engine::Engine engine;
  engine::adnet::SimAdWorld& world = engine.Get<engine::adnet::SimAdWorld>();
  std::shared_ptr<MemoryConfig> config = std::make_shared<MemoryConfig>();
  std::vector<Heard> heard;
  std::vector<AdSdkError> errors;
  int offMain = 0;
  const std::thread::id mainThread = std::this_thread::get_id();
  const DateTime wallStart = TimerUtils::LocalDateTime(2026, 6, 1, 12, 0, 0);
  double extraWall = 0;  // seconds of wall time that passed while the app was paused
};

}  // namespace KV::test
