/*
 * Runs ads of the simulated networks on the engine's stepped time and checks which callbacks
 * arrive, in what order and, in one test, on which thread. Wire makes an ad's handlers append
 * words to the fixture's journal, Seconds steps the engine so that due answers are delivered, and
 * Journal joins the words for one exact comparison, so a missing, extra or misplaced callback
 * fails the test. Networks A and B are driven through ad objects, network C through placement
 * names and one listener. The tests shape a profile before the load or show that it is meant to
 * affect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SimFixture.h"
#include "engine/adnet/sim/SimNetworkC.h"

namespace adnet_test {
namespace {

using Fixture = SimFixture;

// Brackets the 1 s latency from both sides: at 0.95 s nothing has been heard, at 1.05 s the answer
// is in. The gap on each side is several frames wide, so rounding to whole frames cannot tip the
// result.
TEST_F(Fixture, ALoadAnswersInTheDeliveryPhaseOnceItsLatencyHasPassed) {
  Profile([](SimNetworkProfile& p) { p.latencyMin = p.latencyMax = 1.0; });
  auto ad = networks.A().CreateInterstitial("unit");
  Wire(*ad);
  ad->Load({});
  Seconds(0.95);
  EXPECT_EQ(Journal(), "");
  EXPECT_FALSE(ad->IsLoaded());
  Seconds(0.1);
  EXPECT_EQ(Journal(), "loaded");
  EXPECT_TRUE(ad->IsLoaded());
  // The world also logs each request, which lets other tests count loads without relying on
  // callbacks.
  ASSERT_EQ(world.Loads().size(), 1u);
  EXPECT_EQ(world.Loads()[0].kind, AdKind::Interstitial);
  EXPECT_EQ(world.Loads()[0].unit, "unit");
}

// Each case gets a fresh ad and an emptied journal. An empty expected journal means that the load
// never answers at all.
TEST_F(Fixture, LoadFaultsAndNoFill) {
  struct Case {
    const char* name;
    std::function<void(SimNetworkProfile&)> shape;
    const char* journal;
  };
  const Case cases[] = {
      {"no fill", [](SimNetworkProfile& p) { p.fillRate = 0; p.noFillMessage = "nothing"; }, "failed:nothing"},
      {"hang", [](SimNetworkProfile& p) { p.faults.loadHang = 1; }, ""},
      {"twice", [](SimNetworkProfile& p) { p.faults.doubleCallback = 1; }, "loaded loaded"},
  };
  // Profile builds from the fixture's base values on every call, so a fault set by one case does
  // not leak into the next.
  for (const Case& c : cases) {
    journal.clear();
    Profile(c.shape);
    auto ad = networks.B().CreateRewarded("v");
    Wire(*ad);
    ad->Load({});
    // Far longer than the 1 s latency, so silence in the hang case is a real hang and not a late
    // answer.
    Seconds(30);
    EXPECT_EQ(Journal(), c.journal) << c.name;
  }
}

// With the otherThread fault the loaded handler runs off the main thread. The handler posts a
// closure to the queue, and the engine runs it on the main thread during the same two seconds of
// stepping. Both thread ids are compared with the one the fixture took at construction.
TEST_F(Fixture, ACallbackFromAnotherThreadRunsThereAndTheQueueBringsWorkBack) {
  Profile([](SimNetworkProfile& p) { p.faults.otherThread = 1; });
  auto ad = networks.A().CreateBanner("b", BannerAnchor::Bottom);
  MainThreadQueue& queue = engine.Get<MainThreadQueue>();
  std::thread::id handedBackOn;
  // Replaces the journal handlers because this one has to record its own thread and post from
  // there. The captured locals outlive the stepping below, in which both closures run.
  ad->handlers.loaded = [&] {
    threads.push_back(std::this_thread::get_id());
    queue.Post([&] { handedBackOn = std::this_thread::get_id(); });
  };
  ad->Load({});
  Seconds(2);
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_NE(threads[0], mainThread);
  EXPECT_EQ(handedBackOn, mainThread);
}

// Three ways to abandon a load that is under way: Destroy, a second Load on the same ad, and
// dropping the ad itself. None of the abandoned loads may reach its handlers.
TEST_F(Fixture, ADestroyedOrReloadedAdHearsNothingOfTheEarlierLoad) {
  auto destroyed = networks.A().CreateInterstitial("i");
  Wire(*destroyed);
  destroyed->Load({});
  destroyed->Destroy();
  EXPECT_FALSE(destroyed->IsValid());
  auto reloaded = networks.A().CreateInterstitial("i");
  Wire(*reloaded);
  reloaded->Load({});
  // The second load starts halfway through the first one's 1 s latency. The first would answer at
  // 1 s and the second at 1.5 s, both inside the stepping that follows, so a single "loaded" shows
  // that the first was discarded.
  Seconds(0.5);
  reloaded->Load({});
  Seconds(3);
  EXPECT_EQ(Journal(), "loaded");
  auto dropped = networks.B().CreateInterstitial("i");
  Wire(*dropped);
  dropped->Load({});
  // Releases the ad while its answer is still pending. The journal must stay as it was, with the
  // one word from the reloaded ad.
  dropped.reset();
  Seconds(3);
  EXPECT_EQ(Journal(), "loaded");
}

// An unattended show, from the show call to the close, for each shape of viewer and fault.
TEST_F(Fixture, FullScreenShowsEndAsTheirProfileSays) {
  struct Case {
    const char* name;
    bool video;
    bool networkB;
    std::function<void(SimNetworkProfile&)> shape;
    const char* journal;
  };
  // The two networks report a failed show differently: A through failedToShow, journalled as
  // "show-failed", and B through failedToLoad, journalled as "failed". A caller that handles B has
  // to expect a load failure after a successful load.
  const Case cases[] = {
      {"interstitial", false, false, [](SimNetworkProfile&) {}, "loaded opened closed"},
      {"video watched", true, false, [](SimNetworkProfile&) {}, "loaded opened rewarded closed"},
      {"video skipped", true, false, [](SimNetworkProfile& p) { p.watchToEnd = 0; }, "loaded opened closed"},
      {"reward without close", true, false, [](SimNetworkProfile& p) { p.faults.rewardWithoutClose = 1; },
       "loaded opened rewarded"},
      {"close without reward", true, false, [](SimNetworkProfile& p) { p.faults.closeWithoutReward = 1; },
       "loaded opened closed"},
      {"show fails on A", true, false, [](SimNetworkProfile& p) { p.faults.showFails = 1; },
       "loaded show-failed:show failed"},
      {"show fails on B", false, true, [](SimNetworkProfile& p) { p.faults.showFails = 1; },
       "loaded failed:show failed"},
  };
  for (const Case& c : cases) {
    journal.clear();
    Profile(c.shape);
    NetworkA& a = networks.A();
    NetworkB& b = networks.B();
    auto ad = c.networkB ? (c.video ? b.CreateRewarded("x") : b.CreateInterstitial("x"))
                         : (c.video ? a.CreateRewarded("x") : a.CreateInterstitial("x"));
    Wire(*ad);
    ad->Load({});
    Seconds(1.1);
    ad->Show();
    // Show uses up the loaded ad at once, before any frame is stepped, and does so even when the
    // show then fails.
    EXPECT_FALSE(ad->IsLoaded()) << c.name;
    // Outlasts the 10 s video as well as the 5 s interstitial, so the ad has run its full course
    // without a player.
    Seconds(11);
    EXPECT_EQ(Journal(), c.journal) << c.name;
    // The screen is free again even in the case whose closed callback never comes; otherwise later
    // ads could not be shown.
    EXPECT_FALSE(world.Showing()) << c.name;
  }
}

// Both ads are loaded, but the first one holds the screen, so the second show is refused while the
// first stays up undisturbed. The refusal reads "failed" because the second ad belongs to network
// B.
TEST_F(Fixture, OnlyOneFullScreenAdIsOnScreenAtATime) {
  auto first = networks.A().CreateInterstitial("1");
  auto second = networks.B().CreateInterstitial("2");
  Wire(*first);
  Wire(*second);
  first->Load({});
  second->Load({});
  Seconds(1.1);
  first->Show();
  second->Show();
  Seconds(0.1);
  EXPECT_EQ(Journal(), "loaded loaded opened failed:show failed");
  ASSERT_TRUE(world.Showing());
  EXPECT_EQ(world.Showing()->unit, "1");
}

// When attended, an ad stays up until PlayerClose, even after its video has ended. Closing at 4 s
// of a 10 s video gives no reward; closing at 10.5 s gives the reward, heard before the close.
TEST_F(Fixture, AnAttendedVideoPaysOnlyWhenItsCountdownHasRunOut) {
  world.SetAttended(true);
  for (const double watched : {4.0, 10.5}) {
    journal.clear();
    auto ad = networks.A().CreateRewarded("v");
    Wire(*ad);
    ad->Load({});
    Seconds(1.1);
    ad->Show();
    Seconds(watched);
    EXPECT_TRUE(world.Showing());  // the player has not closed it yet
    world.PlayerClose();
    Seconds(0.1);
    EXPECT_EQ(Journal(), watched < 10 ? "loaded opened closed" : "loaded opened rewarded closed") << watched;
  }
  journal.clear();
  auto inter = networks.A().CreateInterstitial("i");
  Wire(*inter);
  inter->Load({});
  Seconds(1.1);
  inter->Show();
  Seconds(1);
  world.PlayerClose();  // the close button is not up yet
  EXPECT_TRUE(world.Showing());
  // Brings the total to 3.1 s, just past the 3 s after which the close button appears. The attempt
  // at 1 s was ignored, not remembered, as the ad was still showing after it.
  Seconds(2.1);
  world.PlayerClose();
  Seconds(0.1);
  EXPECT_EQ(Journal(), "loaded opened closed");
}

// Plays 40 loads at even odds and writes one digit for each answer, so a whole run can be compared
// as a string. The same seed must give the same string, also when network B loads alongside;
// another seed must give a different one.
TEST_F(Fixture, OutcomesRepeatWithTheSeedAndOneNetworksTrafficLeavesTheOthersLuckAlone) {
  auto outcomes = [](uint64_t seed, bool busyB) {
    engine::EngineConfig config;
    config.seed = seed;
    // A separate engine for each run, since the seed is taken from the configuration at
    // construction.
    engine::Engine e(config);
    SimAdWorld& w = e.Get<SimAdWorld>();
    SimProfile profile;
    profile.a.fillRate = profile.b.fillRate = 0.5;
    w.SetProfile(profile);
    std::string out;
    for (int i = 0; i < 40; ++i) {
      auto ad = e.Get<AdNetworks>().A().CreateInterstitial("i");
      ad->handlers.loaded = [&] { out += "1"; };
      ad->handlers.failedToLoad = [&](const std::string&) { out += "0"; };
      ad->Load({});
      if (busyB) e.Get<AdNetworks>().B().CreateInterstitial("b")->Load({});
      e.StepSeconds(2);
    }
    return out;
  };
  const std::string first = outcomes(7, false);
  // Forty digits prove that every load answered once. Finding both digits keeps the comparisons
  // below from passing on a constant string.
  EXPECT_EQ(first.size(), 40u);
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_EQ(outcomes(7, false), first);
  EXPECT_EQ(outcomes(7, true), first);
  EXPECT_NE(outcomes(8, false), first);
}

// The report is checked at 0.4 s and at 0.6 s, on either side of the 0.5 s initialisation. It
// still lists both adapters when the profile says unsupported, with the values 1 and 0.
TEST_F(Fixture, NetworkAReportsItsMediatedAdaptersWhenItIsUp) {
  Profile([](SimNetworkProfile& p) {
    p.initLatency = 0.5;
    p.supported = false;
  });
  NetworkA::AdapterStates report;
  networks.A().Initialize([&](const NetworkA::AdapterStates& states) { report = states; });
  Seconds(0.4);
  EXPECT_TRUE(report.empty());
  Seconds(0.2);
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0].second, 1);
  EXPECT_EQ(report[1].second, 0);
}

// A banner is visible when it is both loaded and shown, in either order: the Show made before the
// load still counts once the load answers. Hide keeps the load, so a later Show needs no new one,
// and dropping the banner takes it off the screen.
TEST_F(Fixture, BannersAreOnScreenWhileLoadedAndShown) {
  auto banner = networks.A().CreateBanner("b", BannerAnchor::Top);
  banner->Show();
  EXPECT_TRUE(world.VisibleBanners().empty());  // nothing loaded yet
  banner->Load({});
  Seconds(1.1);
  ASSERT_EQ(world.VisibleBanners().size(), 1u);
  EXPECT_EQ(world.VisibleBanners()[0].spot.anchor, BannerAnchor::Top);
  EXPECT_GE(world.VisibleBanners()[0].height, 50);
  banner->Hide();
  EXPECT_TRUE(world.VisibleBanners().empty());
  EXPECT_TRUE(banner->IsLoaded());
  banner->Show();
  banner.reset();
  EXPECT_TRUE(world.VisibleBanners().empty());
}

// Network C has one listener for all its placements, so each journal entry carries the placement
// id. Show results are written as their integer value, for example "finished:video:2".
class NetworkCTest : public SimFixture {
 protected:
  void SetUp() override {
    listener.ready = NoteText("ready");
    listener.error = NoteText("error");
    listener.started = NoteText("started");
    listener.finished = [this](const std::string& id, NetworkC::ShowResult r) {
      journal.push_back("finished:" + id + ":" + std::to_string(static_cast<int>(r)));
    };
  }
  NetworkC::Listener listener;
};

// Asking IsReady at 0.6 s, after the 0.5 s start-up, sets off the first load, and it is ready by
// 1.7 s. Show starts the next load straight away; that one answers after 1 s while the 10 s video
// still runs, hence the second "ready" ahead of "finished".
TEST_F(NetworkCTest, PlacementsLoadWhenFirstAskedForAndAgainWhenShown) {
  Profile([](SimNetworkProfile&) {});
  NetworkC& c = networks.C();
  c.Initialize("app", listener);
  EXPECT_FALSE(c.IsReady("rewardedVideo"));  // not up yet
  Seconds(0.6);
  EXPECT_FALSE(c.IsReady("rewardedVideo"));
  Seconds(1.1);
  EXPECT_TRUE(c.IsReady("rewardedVideo"));
  c.Show("rewardedVideo");
  Seconds(10.2);
  EXPECT_EQ(Journal(), "ready:rewardedVideo started:rewardedVideo ready:rewardedVideo finished:rewardedVideo:2");
  EXPECT_TRUE(c.IsReady("rewardedVideo"));
  EXPECT_EQ(world.Loads().size(), 2u);
}

TEST_F(NetworkCTest, ShowResultsByPlacementKindAndViewer) {
  struct Case {
    const char* placement;
    double watch;
    int result;
  };
  // A video watched to its end finishes with 2 and a skipped one with 1. An interstitial finishes
  // with 2 even when the viewer does not watch to the end.
  const Case cases[] = {{"video", 1, 2}, {"video", 0, 1}, {"interstitial", 0, 2}};
  for (const Case& k : cases) {
    engine::Engine e;
    SimAdWorld& w = e.Get<SimAdWorld>();
    SimProfile profile;
    profile.c.watchToEnd = k.watch;
    w.SetProfile(profile);
    NetworkC& c = e.Get<AdNetworks>().C();
    std::vector<int> results;
    NetworkC::Listener l;
    l.finished = [&](const std::string&, NetworkC::ShowResult r) { results.push_back(static_cast<int>(r)); };
    c.Initialize("app", l);
    e.StepSeconds(1);
    // Called for its effect: asking starts the load, and the answer is not expected yet.
    c.IsReady(k.placement);
    e.StepSeconds(2);
    ASSERT_TRUE(c.IsReady(k.placement));
    c.Show(k.placement);
    e.StepSeconds(20);
    EXPECT_EQ(results, std::vector<int>{k.result}) << k.placement << " watch " << k.watch;
  }
}

// The load is asked for once, yet a second request is logged after RetrySeconds. The 1.1 s step
// first lets the failure arrive, so the count of one shows that the retry is not immediate.
// Showing a placement that has nothing loaded still calls finished, with result 0.
TEST_F(NetworkCTest, AFailedPlacementLoadIsRetriedByTheNetworkItself) {
  Profile([](SimNetworkProfile& p) { p.fillRate = 0; });
  NetworkC& c = networks.C();
  c.Initialize("app", listener);
  Seconds(1);
  c.IsReady("inter");
  Seconds(1.1);
  EXPECT_EQ(world.Loads().size(), 1u);
  Seconds(SimNetworkC::RetrySeconds);
  EXPECT_EQ(world.Loads().size(), 2u);
  c.Show("inter");
  Seconds(0.1);
  EXPECT_EQ(journal.back(), "finished:inter:0");
}

}  // namespace
}  // namespace adnet_test
