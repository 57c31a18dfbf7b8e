/*
 * Follows the scheduler from AdSdk::Init to the first ad requests: networks start one per frame,
 * and requests go out once they are all there. The tests then vary what can hold this up or change
 * it, such as a skipped version, a forced redirect, child mode, mediation, a late configuration or
 * a null factory. The configuration has to be given to AdConfig before AdSdk::Init in each of
 * them, and tests that build a second engine make the fixture's engine current again at the end.
 */
#include "AdSimFixture.h"
#include "engine/adnet/sim/SimAdObject.h"
#include "sdk/ads/AdAdmob.h"
#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"
#include "engine/platform/Platform.h"

namespace KV::test {
namespace {

using AdStartUp = AdSimFixture;

TEST_F(AdStartUp, NetworksStartOnePerFrameThenEveryKindIsRequested) {
  AdConfig::Instance()->Init({config});
  AdSdk::Init(nullptr, CreateNetworkAdItem);
  AdScheduler& s = Scheduler();
  // The configuration is ready at once: the first network starts inside Init, the rest one
  // per frame.
  std::vector<size_t> started;
  // The size is read before the frame is stepped, so the first entry is the state right after
  // Init. The fourth reading repeats 3 to show that the list has stopped growing.
  for (int i = 0; i < 4; ++i) {
    started.push_back(s.adList.size());
    engine.StepFrames(1);
  }
  EXPECT_EQ(started, (std::vector<size_t>{1, 2, 3, 3}));
  EXPECT_TRUE(AdSdk::isAdInited());
  ASSERT_EQ(s.adList.size(), 3u);
  // The list holds the configuration key, while events carry the adapter's own name; hence "pnet"
  // here and "pnet2" in the requests below.
  EXPECT_EQ(s.adList[2].first, "pnet");
  EXPECT_EQ(s.adList[2].second->ToString(), "pnet2");
  engine.StepFrames(2);
  EXPECT_EQ(Who(AdEvent::banner_request), "admob fb pnet2");
  EXPECT_EQ(Who(AdEvent::interstitial_request), "admob fb pnet2");
  EXPECT_EQ(Who(AdEvent::rewardvideo_request), "admob fb pnet2");
}

TEST_F(AdStartUp, AllPrioritiesZeroStartsTheNetworksAndRequestsNothing) {
  Set("banner_opts", "");
  Set("full_opts", "");
  Set("video_opts", "");
  Start();
  EXPECT_TRUE(AdSdk::isAdInited());
  EXPECT_EQ(Scheduler().adList.size(), 3u);
  Seconds(5);
  EXPECT_EQ(Count(AdEvent::banner_request) + Count(AdEvent::interstitial_request) +
                Count(AdEvent::rewardvideo_request),
            0);
  // The simulated world keeps its own list of loads, so this also rules out a request that raised
  // no event.
  EXPECT_TRUE(world.Loads().empty());
}

TEST_F(AdStartUp, TheSkippedVersionStartsNoNetworkAndEveryShowFindsNothing) {
  // The version to skip is the one this build reports, so the rule applies to the running program.
  Set("ad_opts", std::string("banner_on=1;full_on=1;rewardedvideo_on=1;skip_version=") + TESS_VERSION);
  Start();
  EXPECT_FALSE(AdSdk::isAdInited());
  EXPECT_TRUE(Scheduler().adList.empty());
  AdSdk::ShowInterstitial();
  AdSdk::ShowRewardedVideo([] {});
  EXPECT_EQ(Errors(AdSdkError::interstitial_show_nofill), 1);
  EXPECT_EQ(Errors(AdSdkError::rewardvideo_show_nofill), 1);
}

TEST_F(AdStartUp, ForcedRedirectOpensTheUnescapedAddressUnlessTheAppIsInstalled) {
  for (const bool installed : {false, true}) {
    engine::Engine e;
    std::vector<std::string> opened;
    // Replaces the platform's launcher, so nothing is really opened; the address is the last
    // argument.
    e.Get<engine::Platform>().SetLauncher([&](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    auto doc = std::make_shared<MemoryConfig>();
    doc->entries = {{"app_opts", "force_redirect=1;redirect_url=https%3A%2F%2Fstore.example%2Fapp%3Fid%3Dcom.other"},
                    {"ad_provider", "admob=1"}};
    // Start-up takes the package name from the id in the unescaped address: "id%3Dcom.other"
    // becomes "com.other". An installed app suppresses the redirect.
    AdSdk::SetIsPackageInstalledCallback([installed](const std::string& id) { return installed && id == "com.other"; });
    AdConfig::Instance()->Init({doc});
    AdSdk::Init(nullptr, CreateNetworkAdItem);
    e.StepFrames(5);
    EXPECT_EQ(opened, installed ? std::vector<std::string>{}
                                : std::vector<std::string>{"https://store.example/app?id=com.other"});
    EXPECT_TRUE(AdSdk::isAdInited()) << "start-up goes on after the redirect";
  }
  // The engines of the loop are gone, so the fixture's engine has to be the current one again.
  engine.MakeCurrent();
}

TEST_F(AdStartUp, ChildModeStartsOnlyNetworkAAndAsksForChildDirectedAds) {
  // Three networks are configured, but only admob2 belongs to network A, so the list must end up
  // with one entry.
  Set("ad_provider", "fb=1;admob2=1;own=1");
  Set("admob2_ids", "admob2_v=child-video");
  Set("video_opts", "admob2_v=5");
  AdSdk::SetIsChildUserCallback([] { return true; });
  Start();
  AdScheduler& s = Scheduler();
  ASSERT_EQ(s.adList.size(), 1u);
  EXPECT_EQ(s.adList[0].first, "admob2");
  EXPECT_FALSE(s.IsShowSelfAd());
  ASSERT_FALSE(world.Loads().empty());
  EXPECT_EQ(world.Loads()[0].unit, "child-video");
  // The request flags are kept by the simulated ad, two casts below the scheduler's list. Each
  // cast gives null on a mismatch, and the ASSERT after it stops the test before the pointer is
  // used.
  auto* admob = dynamic_cast<AdAdmob*>(s.adList[0].second.get());
  ASSERT_TRUE(admob && admob->rewardVideo);
  auto* sim = dynamic_cast<engine::adnet::SimAdObject*>(admob->rewardVideo.get());
  ASSERT_TRUE(sim);
  EXPECT_TRUE(sim->LastRequest().childDirected);
}

TEST_F(AdStartUp, MediationModeRequestsOnlyWhenNetworkAReportsItsAdapters) {
  Set("ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1;mediation=1");
  Set("adm_provider", "admobm=1");
  Set("admobm_ids", "admobm_f=m-inter");
  Set("full_opts", "admobm_f=5");
  // Network A takes 2 s to initialise. After five frames the SDK counts as started but nothing has
  // been requested; 2.2 s later the report has come in and the request with it.
  Profile([](engine::adnet::SimNetworkProfile& p) { p.initLatency = 2; });
  Start(5);
  EXPECT_TRUE(AdSdk::isAdInited());
  EXPECT_EQ(Count(AdEvent::interstitial_request), 0);
  Seconds(2.2);
  EXPECT_EQ(Count(AdEvent::medation_inited), 1);
  EXPECT_EQ(Count(AdEvent::interstitial_request), 1);
  // A second report requests again.
  Ad("admobm")->SafeCallback(AdEvent::medation_inited);
  engine.StepFrames(2);
  EXPECT_EQ(Count(AdEvent::interstitial_request), 2);
}

TEST_F(AdStartUp, ALateConfigurationIsReportedOnceAndStartUpStillFollowsIt) {
  struct Late : MemoryConfig {
    // Lets the test choose the moment at which the source answers.
    bool ready = false;
    bool Ready() override { return ready; }
  };
  // No shipped configuration to fall back on, so only the late source can answer.
  test_support::TempFolder assets{"ads-no-assets"};
  engine::EngineConfig bare;
  bare.assetRoot = assets.Path();
  engine::Engine e(bare);
  int reported = 0;
  Messenger::AddListener<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT,
                                     [&](AdSdkError error) { reported += error == AdSdkError::fetch_remoteconfig_error; });
  auto source = std::make_shared<Late>();
  source->entries = config->entries;
  AdConfig::Instance()->Init({source});
  AdSdk::Init(nullptr, CreateNetworkAdItem);
  // The report is due about 20 s after Init: none at 19.5 s, one at 20.5 s, and still one at 40.5
  // s. The source answers only after that, and start-up must go on all the same.
  e.StepSeconds(19.5);
  EXPECT_EQ(reported, 0);
  e.StepSeconds(1);
  EXPECT_EQ(reported, 1);
  e.StepSeconds(20);
  EXPECT_EQ(reported, 1);
  source->ready = true;
  e.StepSeconds(2);
  EXPECT_TRUE(AdSdk::isAdInited());
  engine.MakeCurrent();
}

TEST_F(AdStartUp, ASecondInitMovesTheNetworksAndStartsNothingAgain) {
  Start();
  engine::SceneObject* root = engine.GetScene().CreateObject("root");
  // Start() has already filled the list. Init with a parent hands it to the existing adapters and
  // must not call the factory for them again.
  AdSdk::Init(root, CreateNetworkAdItem);
  engine.StepFrames(5);
  EXPECT_EQ(Scheduler().adList.size(), 3u);
  for (auto& [key, ad] : Scheduler().adList) EXPECT_EQ(ad->goParent, root) << key;
}

TEST_F(AdStartUp, WithoutAFactoryNoNetworkStarts) {
  AdConfig::Instance()->Init({config});
  engine::LogCapture log;
  AdSdk::Init(nullptr, nullptr);
  engine.StepFrames(5);
  EXPECT_TRUE(log.Contains("createAdItem is null, init ads error!"));
  EXPECT_FALSE(AdSdk::isAdInited());
}

}  // namespace
}  // namespace KV::test
