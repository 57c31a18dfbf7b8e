/*
 * These tests follow reports through the real GA and Firebase back-ends to the rows they leave in
 * the event log on disk. Each row holds the service, the call and its parameters as JSON, so a
 * test can compare exactly what a service would be sent. The fixture remembers how many rows it
 * has already seen and returns only the newer ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "sdk/analytics/FirebaseAnalytics.h"
#include "sdk/analytics/GaAnalytics.h"
#include "sdk/util/AdUnit.h"
#include "sdk/util/Messenger.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace KV::test {
namespace {

using Rows = std::vector<std::string>;

class BackendsTest : public AnalyticsFixture {
 protected:
  // Both back-ends, the app-analytics one ready; the rows of Init and the device event go.
  void InitBoth(bool firebaseReady = true) {
    // The flag is captured by value because the check may run after this function has returned.
    Manager().Init({std::make_shared<GaAnalytics>(), std::make_shared<FirebaseAnalytics>([=] { return firebaseReady; })});
    Frame();
    seen_ = LogRows().size();
  }
  // The rows logged since the last call.
  Rows New() {
    // Skips the rows counted last time: with 4 seen and 6 in the log, the last 2 are returned.
    // This relies on rows being read oldest first and on the log only growing during a test.
    Rows rows = LogRows();
    Rows fresh(rows.begin() + static_cast<std::ptrdiff_t>(seen_), rows.end());
    seen_ = rows.size();
    return fresh;
  }

 private:
  size_t seen_ = 0;
};

TEST_F(BackendsTest, EachReportBecomesTheServiceCallsOfBothBackEnds) {
  InitBoth();
  struct Case {
    const char* name;
    std::function<void(AnalyticsManager&)> report;
    Rows rows;
  };
  // The two services differ in what they accept. A name with a colon, a level or a dimension gives
  // a GA row only. GA joins at most four non-empty values to the event name, so b is skipped and f
  // is cut off, while Firebase gets all six. For a purchase, GA's amount is the price in minor
  // units (199), while Firebase's is the quantity (2), and its long price is the float 1.99
  // widened to double.
  const Case cases[] = {
      {"text value", [](auto& m) { m.OnEvent("ADStatistics_ClickWatchAD", std::string("True")); },
       {R"(GA addDesignEvent {"eventId":"ADStatistics_ClickWatchAD:True"})",
        R"(Firebase logEvent {"name":"ADStatistics_ClickWatchAD","params":{"ADStatistics_ClickWatchAD":"True"}})"}},
      {"float", [](auto& m) { m.OnEvent("OpenGooglePlayAppDetail", 1.0f); },
       {R"(GA addDesignEvent {"eventId":"OpenGooglePlayAppDetail","value":1})",
        R"(Firebase logEvent {"name":"OpenGooglePlayAppDetail","params":{"OpenGooglePlayAppDetail":1}})"}},
      {"colon name", [](auto& m) { m.OnEvent("SdkError:ShowInti_Nofill"); },
       {R"(GA addDesignEvent {"eventId":"SdkError:ShowInti_Nofill"})"}},
      {"five values", [](auto& m) { m.OnEvent("e", AnalyticsAbstract::Values{{"a", "1"}, {"b", ""}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}}); },
       {R"(GA addDesignEvent {"eventId":"e:1:3:4:5"})",
        R"(Firebase logEvent {"name":"e","params":{"a":"1","b":"","c":"3","d":"4","e":"5","f":"6"}})"}},
      {"levels", [](auto& m) { m.StartLevel("7"); m.FinishLevel("7", std::string("b"), 250); },
       {R"(GA addProgressionEvent {"status":"Start","progression01":"7","progression02":null})",
        R"(GA addProgressionEvent {"status":"Complete","progression01":"7","progression02":"b"})"}},
      {"recommend", [](auto& m) { m.OnAdRecommendEvent("AD_RECOMMEND_ICON", std::string("com.maker.words")); },
       {R"(GA addDesignEvent {"eventId":"AD_RECOMMEND_ICON:commakerwords"})",
        R"(Firebase logEvent {"name":"AD_RECOMMEND_ICON","params":{"AD_RECOMMEND_ICON":"commakerwords"}})"}},
      {"business", [](auto& m) { m.BusinessEvent("gems", "", 2, 1.99f, "rcpt"); },
       {R"(GA addBusinessEvent {"currency":"","amount":199,"itemType":"gems","itemId":"gems","cartType":"GooglePlay","receipt":"rcpt","signature":null})",
        R"(Firebase logEvent {"name":"purchase","params":{"itemId":"gems","amount":2,"price":1.9900000095367432}})"}},
      {"dimension", [](auto& m) { m.SetCustomDimension02("d\"q", false); },
       {R"(GA setCustomDimension02 {"value":"d\"q"})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.report(Manager());
    EXPECT_EQ(New(), c.rows);
  }
}

class Network : public AdUnit {
 public:
  std::string ToString() const override { return "admob"; }
};

TEST_F(BackendsTest, AdEventsReachBothServicesAndNoFillErrorsOnlyTheGameService) {
  InitBoth();
  Network ad;
  Messenger::Broadcast<AdUnit*, AdEvent>(AdMessages::MESSAGE_ADSDK_EVENT, &ad, AdEvent::interstitial_loaded);
  Messenger::Broadcast<AdSdkError>(AdMessages::MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::interstitial_show_nofill);
  // The error leaves no Firebase row because its event name contains a colon, as in the table
  // above.
  EXPECT_EQ(New(), (Rows{R"(GA addDesignEvent {"eventId":"ADInterstitial:Loaded:admob"})",
                         R"(Firebase logEvent {"name":"ADInterstitial","params":{"Loaded":"admob"}})",
                         R"(GA addDesignEvent {"eventId":"SdkError:ShowInti_Nofill"})"}));
}

TEST_F(BackendsTest, AnAppAnalyticsServiceNotReadyAtInitStaysSilentForTheRun) {
  bool ready = false;
  // The check captures ready by reference, so it would see the change made after Init. Firebase
  // stays silent all the same, which shows that the answer given at Init holds for the run.
  Manager().Init({std::make_shared<GaAnalytics>(), std::make_shared<FirebaseAnalytics>([&] { return ready; })});
  ready = true;
  Manager().OnEvent("later");
  const Rows rows = LogRows();
  EXPECT_EQ(rows, (Rows{"GA initialize {}", R"(GA addDesignEvent {"eventId":"Phone"})",
                        R"(GA addDesignEvent {"eventId":"later"})"}));
}

TEST_F(BackendsTest, EveryCallIsOnDiskByTheEndOfItsFrame) {
  InitBoth();
  Manager().OnEvent("now");
  // Runs exactly one frame and opens the log directly, since LogRows would run another frame and
  // hide a late write.
  Engine().Frame(1.0 / 60.0);
  auto reader = engine::MakeEventLogBackend(data.Path());
  ASSERT_TRUE(reader->Open(engine::EventLogBackend::Mode::ReadOnly));
  const auto rows = reader->ReadOldest(SIZE_MAX);
  ASSERT_GE(rows.size(), 2u);
  // Rows follow the order in which the back-ends were given to Init, so GA comes second to last
  // and Firebase last.
  EXPECT_EQ(rows[rows.size() - 2].params, R"({"eventId":"now"})");
  EXPECT_EQ(rows.back().params, R"({"name":"now","params":{}})");
}

TEST(GaAnalyticsTest, BusinessAmountsAreMinorUnitsRoundedHalfToEven) {
  // 0.125 and 0.375 are exact in binary, so they give true ties: 12.5 goes down to the even 12 and
  // 37.5 up to the even 38. Negative prices keep their sign.
  const std::pair<float, int> cases[] = {{0.99f, 99}, {1.99f, 199}, {0.125f, 12}, {0.375f, 38}, {0.0f, 0}, {-2.5f, -250}};
  for (const auto& [price, cents] : cases) EXPECT_EQ(GaAnalytics::MinorUnits(price), cents) << price;
}

}  // namespace
}  // namespace KV::test
