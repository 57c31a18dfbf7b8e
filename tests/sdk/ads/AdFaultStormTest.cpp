#include <map>
#include <tuple>

#include "AdSimFixture.h"

namespace KV::test {
namespace {

using engine::adnet::AdKind;
using engine::adnet::Network;

// 10,000 show requests against networks that fail, hang, call twice, call from other threads,
// fail their shows, pay without closing and close without paying. Every reward is checked
// against what the network paid, every callback against the thread, and every network's load
// requests, minute by minute, against what the retry rules allow.
class AdFaultStorm : public AdSimFixture {
 protected:
  static constexpr int kRequests = 10000;
  static constexpr int kFramesBetweenRequests = 20;
  // A video is asked for only once the previous one has had time to settle (its close, or the
  // adapters' grace after a reward), so each reward can be traced to the request it answers.
  static constexpr double kVideoSettleSeconds = 8;
};

TEST_F(AdFaultStorm, RewardsMatchPaidVideosCallbacksStayOnTheMainThreadAndLoadsKeepTheirBound) {
  ASSERT_TRUE(world.LoadProfile("storm"));
  // Networks retry without giving up, so the storm keeps every kind busy all the way through.
  Set("ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1;retry_times=1000000;retry_interval=10");
  Start();
  struct VideoRequest {
    uint64_t presentation = 0;  // 0: nothing went on screen
    int rewards = 0;
  };
  std::vector<VideoRequest> videos;
  int rewardsOffMain = 0;
  double lastVideo = -100;
  for (int i = 0; i < kRequests; ++i) {
    const double now = engine.GetClock().Time();
    if (!world.Showing() && now - lastVideo >= kVideoSettleSeconds && AdSdk::IsVideoReady()) {
      const size_t index = videos.size();
      videos.push_back({});
      AdSdk::ShowRewardedVideo([&, index] {
        ++videos[index].rewards;
        rewardsOffMain += std::this_thread::get_id() != mainThread;
      });
      if (world.Showing()) videos[index].presentation = world.Showing()->id;
      lastVideo = now;
    } else if (i % 3 == 0) {
      AdSdk::ShowSmartInterstitial(i);
    } else {
      AdSdk::ShowInterstitial();
    }
    engine.StepFrames(kFramesBetweenRequests);
  }
  Seconds(kVideoSettleSeconds);

  EXPECT_EQ(offMain, 0);
  EXPECT_EQ(rewardsOffMain, 0);

  std::map<uint64_t, bool> paid;
  for (const auto& show : world.Shows())
    if (show.id) paid[show.id] = show.paid;
  int paidVideos = 0;
  for (size_t i = 0; i < videos.size(); ++i) {
    const bool networkPaid = videos[i].presentation && paid[videos[i].presentation];
    paidVideos += networkPaid;
    EXPECT_EQ(videos[i].rewards, networkPaid ? 1 : 0) << "video request " << i;
  }
  EXPECT_GT(paidVideos, 20) << "the storm must have paid some videos";
  EXPECT_LT(paidVideos, static_cast<int>(videos.size())) << "and refused some";

  // Per network and unit, per minute: the retry rules allow one retry per retry_interval (10 s)
  // plus the first request; every show attempt may fetch the next ad (and a banner replaced by
  // a higher-priority one asks again); network C also tries a failed placement every 10 s.
  using Key = std::tuple<Network, std::string, int>;
  std::map<Key, int> loads;
  std::map<int, int> bannerLoadsPerMinute;
  std::map<std::string, AdKind> kindOf;
  for (const auto& load : world.Loads()) {
    const int minute = static_cast<int>(load.time / 60);
    ++loads[{load.network, load.unit, minute}];
    kindOf[load.unit] = load.kind;
    if (load.kind == AdKind::Banner) ++bannerLoadsPerMinute[minute];
  }
  std::map<std::tuple<Network, AdKind, int>, int> attempts;
  for (const auto& show : world.Shows()) ++attempts[{show.network, show.kind, static_cast<int>(show.time / 60)}];
  for (const auto& [key, count] : loads) {
    const auto& [network, unit, minute] = key;
    const AdKind kind = kindOf[unit];
    const int allowed = 60 / 10 + 1 + (kind == AdKind::Banner ? bannerLoadsPerMinute[minute] - count
                                                              : attempts[{network, kind, minute}]);
    EXPECT_LE(count, allowed) << engine::adnet::NetworkName(network) << " " << unit << " minute " << minute;
  }
  EXPECT_GT(world.Loads().size(), 500u);

  // Still playable: the scheduler answers and the engine runs on.
  AdSdk::ShowInterstitial();
  AdSdk::IsVideoReady();
  engine.StepFrames(60);
}

}  // namespace
}  // namespace KV::test
