/*
 * Drives the ad adapters for networks A, B and C through simulated networks and checks what each
 * adapter reports, loads and pays. A test first changes the configuration entries and the network
 * profile, then calls Start, so the adapters come up with those settings. Seconds moves time on,
 * the event counts show what the adapters reported, and world.Loads() shows what really reached a
 * network. The two can differ, and several tests depend on that difference.
 */
#include "AdSimFixture.h"
#include "engine/adnet/AdNetworks.h"
#include "engine/adnet/sim/SimNetworkA.h"
#include "engine/base/Log.h"
#include "sdk/ads/AdAdmob.h"
#include "sdk/ads/AdFacebook.h"
#include "sdk/ads/AdPlacementNet.h"

namespace KV::test {
namespace {

using AdAdapters = AdSimFixture;

// The request event is reported although no load reaches the network. Retries follow a reported
// result, and none comes here, so the count is still 1 after 30 seconds.
TEST_F(AdAdapters, WithoutItsIdsEntryAnAdapterStillReportsItsRequestsAndAsksForNothing) {
  config->entries.erase("admob_ids");
  Set("ad_provider", "admob=1");
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("admob GetAdIds get ad ids failed."));
  EXPECT_TRUE(log.Contains("admob banner id empty."));
  EXPECT_TRUE(log.Contains("admob interstitial id empty."));
  EXPECT_TRUE(log.Contains("admob rewardvideo id empty."));
  EXPECT_EQ(Who(AdEvent::banner_request), "admob");
  EXPECT_TRUE(world.Loads().empty());
  Seconds(30);
  EXPECT_EQ(Count(AdEvent::banner_request), 1) << "no report, so no retry";
}

TEST_F(AdAdapters, NetworkCIsFiledUnderPnetAndConfiguredUnderPnet2) {
  Set("ad_provider", "pnet=1");
  Start();
  // Stops the test here if the list is empty, because the next lines index its first element.
  ASSERT_EQ(Scheduler().adList.size(), 1u);
  AdBase* c = Scheduler().adList[0].second.get();
  EXPECT_EQ(Scheduler().adList[0].first, "pnet");
  EXPECT_EQ(c->priorityVideo, 3);
  EXPECT_EQ(c->idVideo, "rewardedVideo");
  EXPECT_EQ(c->appKey, "c-app");
}

TEST_F(AdAdapters, NetworkAVideoClosedBeforeItsRewardPaysNothingAndLoadsANewOne) {
  Set("ad_provider", "admob=1");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.watchToEnd = 0; });
  Start();
  Seconds(2);
  bool paid = false;
  AdSdk::ShowRewardedVideo([&] { paid = true; });
  // Read after the show has begun, so the one extra load expected below comes from the close and
  // not from the show itself.
  const size_t loadsBefore = world.Loads().size();
  Seconds(11);
  EXPECT_FALSE(paid);
  EXPECT_EQ(Count(AdEvent::rewardvideo_closed), 1);
  EXPECT_EQ(Count(AdEvent::rewardvideo_finished), 0);
  // One request from the start and one after the close.
  EXPECT_EQ(Count(AdEvent::rewardvideo_request), 2);
  EXPECT_EQ(world.Loads().size(), loadsBefore + 1);
  EXPECT_EQ(world.Loads().back().unit, "a-video");
}

TEST_F(AdAdapters, NetworkAInterstitialLoadsAgainOnItsOwnObjectAfterItsClose) {
  Set("ad_provider", "admob=1");
  Start();
  Seconds(2);
  auto* admob = dynamic_cast<AdAdmob*>(Ad("admob"));
  // Kept to compare identity: the reload has to reuse this object, not replace it with a new one.
  const engine::adnet::AdObject* object = admob->interstitial.get();
  AdSdk::ShowInterstitial();
  Seconds(8);
  EXPECT_EQ(Who(AdEvent::interstitial_closed), "admob");
  EXPECT_EQ(Count(AdEvent::interstitial_request), 2);
  EXPECT_EQ(admob->interstitial.get(), object);
  EXPECT_TRUE(admob->IsInterstitalLoaded());
}

TEST_F(AdAdapters, NetworkBThrowsAHiddenBannerAwayAndAsksForANewOneAtOnce) {
  Set("ad_provider", "fb=1");
  Start();
  Seconds(2);
  auto* fb = dynamic_cast<AdFacebook*>(Ad("fb"));
  ASSERT_TRUE(fb->IsBannerLoaded());
  const size_t loads = world.Loads().size();
  AdSdk::HideBanner();
  EXPECT_FALSE(fb->bannerLoaded);
  // No time passes between HideBanner and this check, so the new load must be made inside the
  // call.
  EXPECT_EQ(world.Loads().size(), loads + 1);
  EXPECT_EQ(world.Loads().back().unit, "b-banner");
  EXPECT_EQ(Count(AdEvent::banner_request), 1) << "the new request is not reported";
}

TEST_F(AdAdapters, ASkippedNetworkCVideoReportsNothingAndPaysNothing) {
  Set("ad_provider", "pnet=1");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.watchToEnd = 0; });
  Start();
  Seconds(1);             // network C is up
  AdSdk::IsVideoReady();  // and starts loading the placement when first asked
  Seconds(2);
  ASSERT_TRUE(AdSdk::IsVideoReady());
  bool paid = false;
  AdSdk::ShowRewardedVideo([&] { paid = true; });
  Seconds(12);
  EXPECT_FALSE(paid);
  EXPECT_EQ(Count(AdEvent::rewardvideo_opened), 1);
  // Counts cannot be negative, so a sum of 0 means that neither event was reported.
  EXPECT_EQ(Count(AdEvent::rewardvideo_finished) + Count(AdEvent::rewardvideo_closed), 0);
}

TEST_F(AdAdapters, MuteAskedForBeforeNetworkAIsUpIsAppliedWhenItIs) {
  Set("ad_provider", "admob=1");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.initLatency = 1; });
  Start(1);
  // Network A needs 1 second to come up, so the adapter has to remember the request. The simulator
  // is still unmuted just after this call and is muted once 1.2 seconds have passed.
  Ad("admob")->SetMute();
  auto& a = dynamic_cast<engine::adnet::SimNetworkA&>(engine.Get<engine::adnet::AdNetworks>().A());
  EXPECT_FALSE(a.Muted());
  Seconds(1.2);
  EXPECT_TRUE(a.Muted());
}

// Whatever a faulty network does with its callbacks, each adapter reports each happening once.
TEST_F(AdAdapters, CallbacksDeliveredTwiceOrFromAnotherThreadAreReportedOnceOnTheMainThread) {
  Profile([](engine::adnet::SimNetworkProfile& p) {
    p.faults.doubleCallback = 1;
    p.faults.otherThread = 1;
  });
  Start();
  Seconds(2);
  EXPECT_EQ(Who(AdEvent::rewardvideo_loaded), "admob fb");  // network C only answers readiness
  EXPECT_EQ(Count(AdEvent::interstitial_loaded), 2);
  // A counter rather than a flag, so a reward paid twice by the doubled callback would show as 2.
  int paid = 0;
  AdSdk::ShowRewardedVideo([&] { ++paid; });
  Seconds(12);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Count(AdEvent::rewardvideo_closed), 1);
  EXPECT_EQ(offMain, 0);
}

TEST_F(AdAdapters, ALoadThatNeverAnswersTimesOutIntoTheRetryRules) {
  Set("ad_provider", "admob=1");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.faults.loadHang = 1; });
  Start();
  // Stops one second short of the timeout, where no failure may be reported yet. The next 2
  // seconds pass it by one second and give exactly one failure, and 11 more leave room for the
  // retry's second request.
  Seconds(AdBase::LoadTimeoutSeconds - 1);
  EXPECT_EQ(Count(AdEvent::banner_failed), 0);
  Seconds(2);
  EXPECT_EQ(Count(AdEvent::banner_failed), 1);
  Seconds(11);
  EXPECT_EQ(Count(AdEvent::banner_request), 2);
}

TEST_F(AdAdapters, AVideoThatPaysAndNeverClosesIsClosedByTheAdapter) {
  Set("ad_provider", "admob=1;fb=1");
  Profile([](engine::adnet::SimNetworkProfile& p) { p.faults.rewardWithoutClose = 1; });
  Start();
  Seconds(2);
  // The second round shows that a close made by the adapter leaves it able to load and pay again.
  for (int round = 0; round < 2; ++round) {
    int paid = 0;
    ASSERT_TRUE(AdSdk::IsVideoReady()) << round;
    AdSdk::ShowRewardedVideo([&] { ++paid; });
    // Waits for the video, then the grace the adapter allows for a missing close, with 2 seconds
    // to spare.
    Seconds(10 + AdAdmob::RewardCloseGraceSeconds + 2);
    EXPECT_EQ(paid, 1) << round;
  }
  EXPECT_EQ(Count(AdEvent::rewardvideo_closed), 2);
}

}  // namespace
}  // namespace KV::test
