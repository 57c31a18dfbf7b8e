/*
 * Covers the rules that decide whether an ad is shown and which network provides it: the weighted
 * draw, exclusions, random delay, pacing by count and cooldown, ads on resume, the rating
 * condition and the choice of banner. A show call goes to the scheduler, which picks among the
 * loaded networks and records its decision; the tests then read that record, the broadcast events
 * or the simulated screen. Ads need time to load, so most tests step the clock between Start() and
 * the first show.
 */
#include <set>

#include "AdSimFixture.h"

namespace KV::test {
namespace {

using AdShows = AdSimFixture;

// A candidate wins when its running total is at least r, or, in strict mode, greater than r. With
// priorities 1 and 3 the totals are 1 and 4: r = 1 picks the first candidate normally and the
// second in strict mode. Over the draws 0 to 3 strict mode thus gives shares of 1 and 3, the other
// mode 2 and 2.
TEST(AdWeightedChoice, TheFirstCandidateWhoseRunningTotalReachesTheDraw) {
  struct Case {
    std::vector<int32_t> priorities;
    bool strict;  // rewarded videos
    int r;
    // Index into priorities, or -1 when no total passes the draw, as with two zeros in strict
    // mode, where 0 > 0 never holds.
    int chosen;
  };
  const Case cases[] = {
      // Interstitials loaded on admob (1) then fb (3): totals 1 and 4.
      {{1, 3}, false, 0, 0}, {{1, 3}, false, 1, 0}, {{1, 3}, false, 2, 1}, {{1, 3}, false, 3, 1},
      // admob (3) then fb (1): every draw gives admob.
      {{3, 1}, false, 0, 0}, {{3, 1}, false, 1, 0}, {{3, 1}, false, 2, 0}, {{3, 1}, false, 3, 0},
      // Rewarded videos, strict: admob (1) then fb (3).
      {{1, 3}, true, 0, 0}, {{1, 3}, true, 1, 1}, {{1, 3}, true, 2, 1}, {{1, 3}, true, 3, 1},
      // Only zero priorities: never a video.
      {{0, 0}, true, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AdScheduler::PickWeighted(c.priorities, c.r, c.strict), c.chosen)
        << "priorities " << c.priorities[0] << "," << c.priorities[1] << " strict " << c.strict << " r " << c.r;
}

TEST_F(AdShows, VideosLoadedOnlyWithPriorityZeroAreReadyButNeverShown) {
  Set("video_opts", "admob_v=0;fb_v=0;pnet2_v=0");
  Set("ad_opts", "rewardedvideo_on=1");
  Start();
  // Asked of the adapters directly, so that videos get loaded whatever the scheduler does with
  // priority zero.
  for (auto& [key, ad] : Scheduler().adList) ad->RequestVideo();
  Seconds(2);
  // Readiness looks at what is loaded and not at priorities, so it can be true although the show
  // right after it finds nothing.
  EXPECT_TRUE(AdSdk::IsVideoReady());
  AdSdk::ShowRewardedVideo([] { FAIL() << "no video may be shown"; });
  EXPECT_EQ(Errors(AdSdkError::rewardvideo_show_nofill), 1);
}

TEST_F(AdShows, ExcludingEveryLoadedNetworkIsANoFill) {
  Start();
  Seconds(2);
  AdSdk::ShowInterstitial({"admob", "fb", "pnet2"});
  EXPECT_EQ(Errors(AdSdkError::interstitial_show_nofill), 1);
  Seconds(2);  // network C loads a placement from the first time it is asked about it
  AdSdk::ShowInterstitial({"admob", "fb"});
  // Still 1, the error of the first call: this second request found network C.
  EXPECT_EQ(Errors(AdSdkError::interstitial_show_nofill), 1);
  EXPECT_EQ(Scheduler().LastDecision().outcome, "pnet2");
}

TEST_F(AdShows, TheRandomDelayBeforeAnInterstitialStaysBelowItsBound) {
  Set("ad_provider", "admob=1");
  Set("full_opts_extra", "delay=3");
  Start();
  std::set<int> delays;
  for (int i = 0; i < 30; ++i) {
    Seconds(2);
    ASSERT_TRUE(Ad("admob")->IsInterstitalLoaded());
    const double asked = engine.GetClock().Time();
    AdSdk::ShowInterstitial();
    int frames = 0;
    // The frame limit ends the loop when no ad appears; the ASSERT after it then reports the
    // failure.
    while (!world.Showing() && frames < 600) {
      engine.StepFrames(1);
      ++frames;
    }
    ASSERT_TRUE(world.Showing());
    const double waited = engine.GetClock().Time() - asked;
    // Cutting to whole seconds puts a wait of 2.03 s under 2. Thirty rounds must produce each of
    // 0, 1 and 2, and the bound of 3 itself must never be reached.
    delays.insert(static_cast<int>(waited));
    EXPECT_LT(waited, 3.0);
    Seconds(6);  // the interstitial closes and loads again
  }
  EXPECT_EQ(delays, (std::set<int>{0, 1, 2}));
}

TEST_F(AdShows, TimesAndCooldownPacing) {
  struct Case {
    const char* name;
    std::string extra;
    double sinceLast;  // seconds since the last interstitial; < 0: none yet
    int times;
    bool shows;
  };
  // With full_mode=1 an ad shows if none was shown yet or cd seconds have passed; while cooling
  // down it still shows when the count is a multiple of times, so 6 does and 7 does not with
  // times=3. With full_mode=0 only the multiple counts: 9 shows, 10 does not. An interval of 0
  // shows nothing, even for count 0.
  const Case cases[] = {
      {"cooldown, never shown", "full_mode=1;cd=60;times=3", -1, 1, true},
      {"cooldown, cooling, on the interval", "full_mode=1;cd=60;times=3", 30, 6, true},
      {"cooldown, cooling, off the interval", "full_mode=1;cd=60;times=3", 30, 7, false},
      {"cooldown, cooled", "full_mode=1;cd=60;times=3", 61, 7, true},
      {"times, on the interval", "full_mode=0;times=3", -1, 9, true},
      {"times, off the interval", "full_mode=0;times=3", -1, 10, false},
      {"times, interval 0", "full_mode=0;times=0", -1, 0, false},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    int opened = 0;
    auto doc = std::make_shared<MemoryConfig>(*config);
    doc->entries["ad_provider"] = "admob=1";
    doc->entries["full_opts_extra"] = c.extra;
    AdConfig::Instance()->Init({doc});
    AdSdk::Init(nullptr, CreateNetworkAdItem);
    AdScheduler& s = *AdScheduler::Find();
    e.StepSeconds(2);
    const DateTime now = std::chrono::system_clock::now();
    // The scheduler's clock is frozen, so the 30 or 61 seconds since the last interstitial stay
    // exact while the engine steps on.
    s.clock = [now] { return now; };
    // Left untouched for a negative value, which keeps the state of a scheduler that has shown
    // nothing.
    if (c.sinceLast >= 0) s.latelyShowIntiDT = now - std::chrono::seconds(static_cast<int>(c.sinceLast));
    Messenger::AddListener<AdUnit*, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, [&](AdUnit*, AdEvent event) {
      opened += event == AdEvent::interstitial_opened;
    });
    AdSdk::ShowSmartInterstitial(c.times);
    e.StepSeconds(1);
    EXPECT_EQ(opened, c.shows ? 1 : 0) << c.name;
  }
  engine.MakeCurrent();
}

TEST_F(AdShows, AResumeAdAfterALongPauseAndNoneAfterAShortOne) {
  Set("ad_provider", "admob=1");
  Set("app_opts", "resume_ad=2");
  Set("full_opts_extra", "video_menu=10");
  Set("video_opts", "");  // no video: the interstitial stands in
  Start();
  Seconds(2);
  struct Case {
    double minutes;
    bool shown;
  };
  // The short pause has to come first. The last decision stays recorded, so after the long pause
  // the check that nothing was shown could no longer hold.
  for (const Case c : {Case{9, false}, Case{12, true}}) {
    const std::string before = Scheduler().LastDecision().outcome;
    engine.ApplicationPause(true);
    // Added between pause and resume, so the pause appears to last that many minutes without a
    // frame being stepped. The limit is video_menu=10, which 9 minutes miss and 12 pass.
    extraWall += c.minutes * 60;
    engine.ApplicationPause(false);
    EXPECT_EQ(Scheduler().LastDecision().any && Scheduler().LastDecision().outcome == "admob", c.shown)
        << c.minutes << " minutes";
    Seconds(7);
  }
}

TEST_F(AdShows, NotRatedYetMeansNoBannerNoInterstitialNoRectangleButVideos) {
  Set("app_opts", "ad_after_rate=1");
  Set("ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1;rect_on=1");
  AdSdk::SetHasUserRatedCallback([] { return false; });
  Start();
  Ad("admob")->RequestRectangle();
  Seconds(2);
  EXPECT_EQ(Count(AdEvent::banner_show), 0);
  AdSdk::ShowInterstitial();
  Seconds(1);
  EXPECT_EQ(Count(AdEvent::interstitial_opened), 0);
  // The adapter does hold a rectangle; it is the SDK's answer on the next line that takes the
  // missing rating into account.
  EXPECT_TRUE(Ad("admob")->IsRectangleLoaded());
  EXPECT_FALSE(AdSdk::IsRectangleReady());
  bool paid = false;
  AdSdk::ShowRewardedVideo([&] { paid = true; });
  Seconds(11);
  EXPECT_TRUE(paid);
}

TEST_F(AdShows, TheBannerGoesToTheLoadedNetworkOfHighestPriority) {
  std::vector<bool> states;
  AdSdk::SetAdBannerStateCallback([&](bool shown) { states.push_back(shown); });
  Start();
  Seconds(2);
  ASSERT_NE(Scheduler().currentBanner, nullptr);
  EXPECT_EQ(Scheduler().currentBanner->ToString(), "admob");
  EXPECT_TRUE(AdSdk::IsBannerActive());
  ASSERT_EQ(world.VisibleBanners().size(), 1u);
  EXPECT_EQ(world.VisibleBanners()[0].unit, "a-banner");
  EXPECT_FALSE(states.empty());
  EXPECT_TRUE(states.back());
  AdSdk::HideBanner();
  // No frame is stepped after HideBanner, so both the screen and the state callback must have
  // changed within the call.
  EXPECT_TRUE(world.VisibleBanners().empty());
  EXPECT_FALSE(states.back());
}

// An adapter's report reaches the bus exactly one frame later, each report once; the scheduler's
// own banner_show goes out at once, and a banner of the same network shown again says so again.
TEST_F(AdShows, EventsAreBroadcastOneFrameAfterTheReportAndBannerShowsAtOnce) {
  Start();
  Seconds(2);
  AdBase* admob = Ad("admob");
  ASSERT_NE(admob, nullptr);
  ASSERT_TRUE(admob->IsBannerLoaded());
  // Two equal reports in one frame must arrive as two events, not be merged into one.
  admob->SafeCallback(AdEvent::banner_click);
  admob->SafeCallback(AdEvent::banner_click);
  EXPECT_EQ(Count(AdEvent::banner_click), 0) << "not in the frame of the report";
  engine.StepFrames(1);
  EXPECT_EQ(Count(AdEvent::banner_click), 2);
  engine.StepFrames(5);
  EXPECT_EQ(Count(AdEvent::banner_click), 2);

  // Start-up has already shown this banner, so the checks below count from here and not from zero.
  const int shows = Count(AdEvent::banner_show, "admob");
  AdSdk::ShowBanner();
  EXPECT_EQ(Count(AdEvent::banner_show, "admob"), shows + 1) << "the scheduler's banner_show is not deferred";
  EXPECT_EQ(Scheduler().currentBanner, admob);
  admob->SafeCallback(AdEvent::banner_loaded);
  engine.StepFrames(1);
  EXPECT_EQ(Count(AdEvent::banner_show, "admob"), shows + 2) << "a second banner_loaded shows the banner again";
}

TEST_F(AdShows, AVideoPaysItsCallbackOnceWhenWatchedAndNeverWhenSkipped) {
  for (const double watch : {1.0, 0.0}) {
    Profile([watch](engine::adnet::SimNetworkProfile& p) { p.watchToEnd = watch; });
    Seconds(2);
    // Both passes use the same engine. The scheduler is started in the first one only, and the
    // second just changes the profile under it.
    if (!AdScheduler::Find()) Start();
    Seconds(2);
    int paid = 0;
    ASSERT_TRUE(AdSdk::IsVideoReady());
    AdSdk::ShowRewardedVideo([&] { ++paid; });
    // Longer than the video plays, so a reward that was going to be paid has been paid by now, and
    // a second payment would show up too.
    Seconds(12);
    EXPECT_EQ(paid, watch > 0 ? 1 : 0) << "watch " << watch;
  }
}

}  // namespace
}  // namespace KV::test
