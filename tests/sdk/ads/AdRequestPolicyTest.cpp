#include <cmath>

#include "AdSimFixture.h"

namespace KV::test {
namespace {

using AdRequests = AdSimFixture;

// Every load of network A's banner unit, as the time it was asked for.
std::vector<double> LoadTimes(const engine::adnet::SimAdWorld& world, const std::string& unit) {
  std::vector<double> times;
  for (const auto& load : world.Loads())
    if (load.unit == unit) times.push_back(load.time);
  return times;
}

TEST_F(AdRequests, OneByOneHandsAFailureToTheNextNetworkInPriorityOrderWithoutEnd) {
  // admob 5, fb 9 take turns; network C cannot go one by one and is asked at
  // once, outside the order.
  Set("ad_opts", "banner_on=1;banner_req=1;retry_times=0;retry_interval=10");
  Set("banner_opts", "admob_b=5;fb_b=9;pnet2_b=3");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.fillRate = 0; });
  Start(5);
  EXPECT_EQ(Who(AdEvent::banner_request), "pnet2 fb");
  ASSERT_TRUE(Scheduler().bannerReqList);
  EXPECT_EQ(*Scheduler().bannerReqList, (std::vector<std::string>{"fb", "admob"}));
  struct Step {
    double seconds;
    const char* requested;
  };
  const Step steps[] = {
      {1.0, "pnet2 fb"},                       // fb fails after 1 s
      {10.1, "pnet2 fb admob"},                // admob asked retry_interval after the failure
      {11.1, "pnet2 fb admob fb"},             // and back to fb, from the last to the first
      {11.1, "pnet2 fb admob fb admob"},
  };
  for (const Step& step : steps) {
    Seconds(step.seconds);
    EXPECT_EQ(Who(AdEvent::banner_request), step.requested) << "after " << step.seconds << " s more";
  }
  // Network C keeps to its own rule: retry_times 0, so it is never asked again.
  EXPECT_EQ(Count(AdEvent::banner_request, "pnet2"), 1);
}

TEST_F(AdRequests, AllAtOnceANetworkRetriesItselfRetryTimesAfterItsFirstTry) {
  Set("ad_provider", "admob=1");
  Set("ad_opts", "banner_on=1;retry_times=2;retry_interval=10");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.fillRate = 0; });
  Start(3);
  Seconds(60);
  const std::vector<double> times = LoadTimes(world, "a-banner");
  ASSERT_EQ(times.size(), 3u);
  // Each retry follows the failure (1 s after its request) by retry_interval, plus the frames
  // the failure takes to reach the scheduler.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 11.0, 0.1) << i;
}

TEST_F(AdRequests, ASuccessfulLoadStartsTheRetryCountAgain) {
  Set("ad_provider", "admob=1");
  Set("ad_opts", "banner_on=1;retry_times=2;retry_interval=10");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.fillRate = 0; });
  Start(3);
  Seconds(13);  // two failures
  EXPECT_EQ(Ad("admob")->bannerRetry, 2);
  Profile([](engine::adnet::SimNetworkProfile&) {});
  Seconds(11);  // the last retry fills
  EXPECT_EQ(Ad("admob")->bannerRetry, 0);
  EXPECT_TRUE(Ad("admob")->IsBannerLoaded());
  Profile([](engine::adnet::SimNetworkProfile& p) { p.fillRate = 0; });
  Ad("admob")->StartReqBanner();
  Seconds(60);
  EXPECT_EQ(LoadTimes(world, "a-banner").size(), 3u + 3u);
}

TEST_F(AdRequests, ARetryDueWhileTheVideoLoadedMeanwhileIsOnScreenKeepsItAndItsReward) {
  Set("ad_provider", "admob=1");
  Set("ad_opts", "rewardedvideo_on=1;retry_times=2;retry_interval=10");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.fillRate = 0; });
  Start(3);
  Seconds(1.5);  // the first load failed: a retry is due 10 s later
  ASSERT_EQ(Ad("admob")->rewardVideoRetry, 1);
  Profile([](engine::adnet::SimNetworkProfile&) {});
  Ad("admob")->StartReqRewardedVideo();  // another request fills before the retry is due
  Seconds(1.5);
  ASSERT_TRUE(AdSdk::IsVideoReady());
  int paid = 0;
  AdSdk::ShowRewardedVideo([&] { ++paid; });
  Seconds(9);  // the stale retry falls due while the 10 s video plays
  EXPECT_EQ(LoadTimes(world, "a-video").size(), 2u) << "no request replaced the video on screen";
  Seconds(2);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdRequests, WithARetryIntervalOfZeroTheRetryFollowsOnTheNextFrame) {
  Set("ad_provider", "fb=1");
  Set("ad_opts", "full_on=1;retry_times=1;retry_interval=0");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.fillRate = 0; });
  Start(3);
  Seconds(3);
  const std::vector<double> times = LoadTimes(world, "b-inter");
  ASSERT_EQ(times.size(), 2u);
  EXPECT_LT(times[1] - times[0], 1.0 + 4.5 / 60);
}

}  // namespace
}  // namespace KV::test
