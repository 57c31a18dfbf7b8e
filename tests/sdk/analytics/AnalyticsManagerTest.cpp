/*
 * These tests check what the analytics manager passes on to its back-ends, using one that records
 * calls as text. Reports arrive either as direct calls or as ad events and errors broadcast on the
 * message bus, and the manager turns each into back-end calls, a log line, or nothing. Some state
 * has to last across launches: whether the device class was sent, and the saved custom dimensions.
 * Tests of that state relaunch the engine on the same data folder and initialise the manager
 * again.
 */
#include "sdk/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "sdk/analytics/EventDefine.h"
#include "sdk/prefs/KVPlayerPrefs.h"
#include "sdk/util/AdUnit.h"
#include "sdk/util/Messenger.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace KV::test {
namespace {

using Calls = std::vector<std::string>;

// Its text is what the manager reports as the network, the last part of each ad event.
class TestAd : public AdUnit {
 public:
  std::string ToString() const override { return "admob"; }
};

class AnalyticsManagerTest : public AnalyticsFixture {
 protected:
  // Init with one recorder; what Init itself sent is taken away.
  void InitWithRecorder() {
    // On a new installation Init alone produces Init and OnEvent(Phone). Both are dropped here,
    // with their log lines, so tests can compare whole call lists.
    Manager().Init({recorder});
    recorder->Take();
    log.Clear();
  }
  std::shared_ptr<CallRecorder> recorder = std::make_shared<CallRecorder>();
};

// The early event is dropped and not queued, since it is missing from the calls after Init. The
// second Init neither adds its back-end nor initialises the first one again.
TEST_F(AnalyticsManagerTest, NothingReachesABackEndBeforeInitAndASecondInitChangesNothing) {
  Manager().OnEvent("early");
  Manager().Init({recorder});
  EXPECT_EQ(recorder->Take(), (Calls{"Init", "OnEvent(Phone)"}));
  EXPECT_TRUE(Manager().isReady);
  auto other = std::make_shared<CallRecorder>();
  Manager().Init({other});
  Manager().OnEvent("late");
  EXPECT_EQ(recorder->Take(), Calls{"OnEvent(late)"});
  EXPECT_TRUE(other->calls.empty());
}

TEST_F(AnalyticsManagerTest, EachReportReachesTheBackEndsUnchangedWithItsLogLine) {
  InitWithRecorder();
  // One report, the exact calls it must cause, and a piece of text that must appear in the log.
  struct Case {
    const char* name;
    std::function<void(AnalyticsManager&)> report;
    Calls calls;
    const char* logLine;  // empty: none of its own
  };
  // Some reports change on the way. A score appears in the log line but not in the recorded call,
  // a text value becomes a pair keyed by the event's own name, and an empty map sends nothing.
  // Recommended packages lose their dots, so com.maker.game arrives as commakergame, and a missing
  // one arrives as empty text.
  const Case cases[] = {
      {"start", [](auto& m) { m.StartLevel("3"); }, {"StartLevel(3,null)"}, "[KV.ANALYTICS] StartLevel level01: 3 ,level02: "},
      {"start2", [](auto& m) { m.StartLevel("3", "b"); }, {"StartLevel(3,b)"}, "StartLevel level01: 3 ,level02: b"},
      {"fail", [](auto& m) { m.FailLevel("4"); }, {"FailLevel(4,null)"}, "FailLevel level01: 4 ,level02: "},
      {"finish", [](auto& m) { m.FinishLevel("5", std::string("x"), 250); }, {"FinishLevel(5,x)"},
       "FinishLevel level01: 5 ,level02: x,score: 250"},
      {"finishScore", [](auto& m) { m.FinishLevel("5", 9); }, {"FinishLevel(5,null)"}, ",score: 9"},
      {"event", [](auto& m) { m.OnEvent("e"); }, {"OnEvent(e)"}, "OnEvent eventName : e"},
      {"float", [](auto& m) { m.OnEvent("e", 1.5f); }, {"OnEvent(e,1.500000)"}, "OnEvent eventName : e ,value : 1.5"},
      {"text", [](auto& m) { m.OnEvent("e", std::string("v")); }, {"OnEvent(e,e=v)"}, "OnEvent eventName : e"},
      {"map", [](auto& m) { m.OnEvent("e", AnalyticsAbstract::Values{{"a", "1"}, {"b", "2"}}); }, {"OnEvent(e,a=1,b=2)"}, ""},
      {"emptyMap", [](auto& m) { m.OnEvent("e", AnalyticsAbstract::Values{}); }, {}, "OnEvent values is empty, eventName: e"},
      {"recommend", [](auto& m) { m.OnAdRecommendEvent("AD_RECOMMEND_ICON", std::string("com.maker.game")); },
       {"OnRecommendEvent(AD_RECOMMEND_ICON,commakergame)"}, ""},
      {"recommendNull", [](auto& m) { m.OnAdRecommendEvent("AD_RECOMMEND_QUIT", std::nullopt); },
       {"OnRecommendEvent(AD_RECOMMEND_QUIT,)"}, ""},
      {"business", [](auto& m) { m.BusinessEvent("gems", "USD", 3, 0.99f, "r"); },
       {"OnBusinessEvent(gems,USD,3,0.990000,r)"}, "BusinessEvent itemId:gems,amount:3,currency:USD,receipt:r"},
      {"dim1", [](auto& m) { m.SetCustomDimension01("t", false); }, {"Dim01(t)"}, "[KV] SetCustomDimension01 tag: t"},
      {"dim3", [](auto& m) { m.SetCustomDimension03("u", false); }, {"Dim03(u)"}, "SetCustomDimension03 tag: u"},
      {"pause", [](auto& m) { m.OnPause(); }, {"OnPause"}, ""},
      {"resume", [](auto& m) { m.OnResume(); }, {"OnResume"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.report(Manager());
    EXPECT_EQ(recorder->Take(), c.calls);
    if (*c.logLine) {
      EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
    // Several rows look for the same beginning of a line, so a line left over from one row could
    // satisfy the next.
    log.Clear();
  }
}

TEST_F(AnalyticsManagerTest, AdEventsMapToAFormAndAnActionOrAreNotReported) {
  InitWithRecorder();
  // Indexed by the numeric value of AdEvent, so the order must follow the enum: 8 is an
  // interstitial's Open and 9 its Click, while banners have Click at 3 and Open at 4. A null entry
  // means the event is logged but reported to no back-end.
  const char* expected[24] = {
      "ADBanner,Request",         "ADBanner,Loaded",         "ADBanner,Fail",           "ADBanner,Click",
      "ADBanner,Open",            "ADInterstitial,Request",  "ADInterstitial,Loaded",   "ADInterstitial,Fail",
      "ADInterstitial,Open",      "ADInterstitial,Click",    nullptr,                   nullptr,
      nullptr,                    "ADRewardVideo,Request",   "ADRewardVideo,Loaded",    "ADRewardVideo,Fail",
      "ADRewardVideo,Click",      "ADRewardVideo,Open",      "ADRewardVideo,Finished",  nullptr,
      nullptr,                    nullptr,                   nullptr,                   nullptr};
  TestAd ad;
  for (int value = 0; value < 24; ++value) {
    const auto event = static_cast<AdEvent>(value);
    SCOPED_TRACE(std::string(AdEventName(event)));
    // Goes through the bus and not through a manager method, so this also covers the subscription.
    Messenger::Broadcast<AdUnit*, AdEvent>(AdMessages::MESSAGE_ADSDK_EVENT, &ad, event);
    EXPECT_TRUE(log.Contains("[KV] OnAdEvent : " + std::string(AdEventName(event))));
    if (expected[value]) {
      EXPECT_EQ(recorder->Take(), Calls{"OnAdEvent(" + std::string(expected[value]) + ",admob)"});
      EXPECT_TRUE(log.Contains("OnAdEvent adForm: "));
    } else {
      EXPECT_TRUE(recorder->Take().empty());
      EXPECT_FALSE(log.Contains("OnAdEvent adForm: "));
    }
    log.Clear();
  }
}

TEST_F(AnalyticsManagerTest, SdkErrorsAreSentByTheirEventName) {
  InitWithRecorder();
  // Four errors go out and three calls come back: undefine has no event name and is not reported.
  // A value outside the known errors, such as 7 below, has no name either.
  for (AdSdkError error : {AdSdkError::undefine, AdSdkError::fetch_remoteconfig_error,
                           AdSdkError::interstitial_show_nofill, AdSdkError::rewardvideo_show_nofill})
    Messenger::Broadcast<AdSdkError>(AdMessages::MESSAGE_ADSDK_ERROR_EVENT, error);
  EXPECT_EQ(recorder->Take(), (Calls{"OnEvent(SdkError:Remoteconfig_Fetch)", "OnEvent(SdkError:ShowInti_Nofill)",
                                     "OnEvent(SdkError:ShowRewardVideo_Nofill)"}));
  EXPECT_EQ(EventDefine::SdkErrorEventKey(static_cast<AdSdkError>(7)), std::nullopt);
}

TEST_F(AnalyticsManagerTest, InitAnnouncesItself) {
  int heard = 0;
  // The listener must be there before Init, as the message is sent during that call and is not
  // repeated.
  Messenger::AddListener(AnalyticsManager::MESSAGE_ANALYTICS_INIT, [&] { ++heard; });
  Manager().Init({recorder});
  EXPECT_EQ(heard, 1);
}

TEST_F(AnalyticsManagerTest, TheDeviceClassGoesOutOncePerInstallation) {
  Manager().Init({});
  EXPECT_TRUE(log.Contains("OnEvent eventName : Phone")) << "sent even with no back-end";
  // The flag is true although the class sent was Phone, so it records that the report went out and
  // must not be read as a sign of a tablet.
  EXPECT_TRUE(KVPlayerPrefs::GetBool(AnalyticsManager::PrefsKey_IsTablet));
  Launch();
  log.Clear();
  Manager().Init({recorder});
  // The new engine reads the same preferences, finds the flag and sends no device event, although
  // this back-end never received one.
  EXPECT_EQ(recorder->Take(), Calls{"Init"});
}

TEST_F(AnalyticsManagerTest, SavedDimensionsAreKeptAtPauseAndReplayedAtTheNextLaunch) {
  InitWithRecorder();
  // The second argument decides whether a tag is remembered. The same tag given twice is stored
  // once, and the tag passed with false is missing from the record written at pause.
  Manager().SetCustomDimension01("Game_Complete_5", true);
  Manager().SetCustomDimension01("Game_Complete_5", true);
  Manager().SetCustomDimension02("unsaved", false);
  Manager().SetCustomDimension03("c", true);
  EXPECT_EQ(KVPlayerPrefs::GetString(AnalyticsManager::PrefsKey_CustomDimension), "") << "written at pause, not before";
  Engine().ApplicationPause(true);
  EXPECT_EQ(KVPlayerPrefs::GetString(AnalyticsManager::PrefsKey_CustomDimension),
            R"({"customDimension01":["Game_Complete_5"],"customDimension02":[],"customDimension03":["c"]})");

  Launch();
  auto next = std::make_shared<CallRecorder>();
  Manager().Init({next});
  // Replay follows the dimension number and skips the empty second list. No device event appears,
  // because the first launch already sent it.
  EXPECT_EQ(next->Take(), (Calls{"Init", "Dim01(Game_Complete_5)", "Dim03(c)"}));
  EXPECT_FALSE(Manager().saveCustomDimension) << "replaying is not remembering";
  // The marker replaces the stored record, so that any write at the next pause would show. It
  // survives because nothing new was remembered in this run.
  KVPlayerPrefs::SaveString(AnalyticsManager::PrefsKey_CustomDimension, "sentinel");
  Engine().ApplicationPause(true);
  EXPECT_EQ(KVPlayerPrefs::GetString(AnalyticsManager::PrefsKey_CustomDimension), "sentinel");
  EXPECT_EQ(next->Take(), Calls{"OnPause"});
}

TEST_F(AnalyticsManagerTest, ADamagedDimensionRecordStartsEmpty) {
  // The text lacks its closing brace and holds a number where a list belongs. Init must still
  // finish as on a new installation, replaying no dimensions.
  KVPlayerPrefs::SaveString(AnalyticsManager::PrefsKey_CustomDimension, "{\"customDimension01\": 5");
  Manager().Init({recorder});
  EXPECT_EQ(recorder->Take(), (Calls{"Init", "OnEvent(Phone)"}));
}

TEST_F(AnalyticsManagerTest, PlayTimeMilestonesGoOutOnceEach) {
  Manager().LogGameTimeSpan();
  InitWithRecorder();
  // 1250 s is 20 min 50 s, past the 20 minute mark and short of 30. The second of the two calls
  // that follow must add nothing.
  Engine().StepSeconds(1250, 1.0 / 3.0);
  Manager().LogGameTimeSpan();
  Manager().LogGameTimeSpan();
  EXPECT_EQ(recorder->Take(), Calls{"OnEvent(GameTimeMore20Min)"});
  // The total is now 2450 s, or 40 min 50 s. Two marks were passed since the last call, so a
  // single call reports both, the lower one first.
  Engine().StepSeconds(1200, 1.0 / 3.0);
  Manager().LogGameTimeSpan();
  EXPECT_EQ(recorder->Take(), (Calls{"OnEvent(GameTimeMore30Min)", "OnEvent(GameTimeMore40Min)"}));
}

}  // namespace
}  // namespace KV::test
