/*
 * Parses the JSON that AdInspector::Json builds from a running engine at four moments: before
 * start-up, three seconds into it, after an interstitial request that finds nothing, and with an
 * interstitial on screen. The steps share one engine clock and one simulated ad world, so their
 * order matters: the ages, the pacing and the last decision read later all come from the calls and
 * waits before them.
 */
#include <nlohmann/json.hpp>

#include "AdSimFixture.h"
#include "sdk/ads/AdInspector.h"

namespace KV::test {
namespace {

using AdInspectorReport = AdSimFixture;
using nlohmann::json;

TEST_F(AdInspectorReport, EachNetworksStatePerKindThePacingAndTheLastDecision) {
  Set("full_opts_extra", "full_mode=1;cd=60;times=3");
  engine::adnet::SimProfile profile = world.Profile();
  profile.b.fillRate = 0;  // network B never has an ad
  // Has to come before Start(), so that network B's first requests already fail and its retry
  // count has risen by the time of the report.
  world.SetProfile(profile);
  const json before = json::parse(AdInspector::Json(engine));
  EXPECT_EQ(before["started"], false);
  EXPECT_TRUE(before["networks"].empty());

  Start();
  Seconds(3);
  const json r = json::parse(AdInspector::Json(engine));
  EXPECT_EQ(r["adInited"], true);
  ASSERT_EQ(r["networks"].size(), 3u);
  const json& a = r["networks"][0];
  const json& b = r["networks"][1];
  EXPECT_EQ(a["name"], "admob");
  EXPECT_EQ(b["name"], "fb");
  EXPECT_EQ(r["networks"][2]["key"], "pnet");
  EXPECT_EQ(r["networks"][2]["name"], "pnet2");

  EXPECT_EQ(a["banner"]["loaded"], true);
  EXPECT_EQ(a["banner"]["priority"], 9);
  EXPECT_EQ(a["banner"]["last"]["event"], "banner_loaded");
  EXPECT_EQ(a["current"], true) << "network A's banner is on screen";
  EXPECT_EQ(b["interstitial"]["loaded"], false);
  EXPECT_EQ(b["interstitial"]["retries"], Ad("fb")->interstitialRetry);
  // Keeps the comparison above from passing with zero on both sides.
  EXPECT_GE(b["interstitial"]["retries"].get<int>(), 1);
  EXPECT_EQ(b["interstitial"]["last"]["event"], "interstitial_failed");
  EXPECT_EQ(r["pacing"]["fullMode"], "cooldown");
  // Null, not 0, stands for "no interstitial yet"; a 0 would read as one shown just now.
  EXPECT_TRUE(r["pacing"]["sinceLastInterstitial"].is_null());
  EXPECT_TRUE(r["lastDecision"].is_null());

  // Kept to show that the same event grows older by the two seconds stepped below, and that no
  // newer banner event has taken its place.
  const double age = a["banner"]["last"]["age"];
  AdSdk::ShowInterstitial({"admob", "pnet2"});  // only fb is left, and it has nothing
  Seconds(2);
  const json later = json::parse(AdInspector::Json(engine));
  EXPECT_NEAR(later["networks"][0]["banner"]["last"]["age"].get<double>(), age + 2, 0.05);
  EXPECT_EQ(later["lastDecision"]["call"], "ShowInterstitial");
  EXPECT_EQ(later["lastDecision"]["outcome"], "no fill");
  EXPECT_NEAR(later["lastDecision"]["age"].get<double>(), 2, 0.05);

  AdSdk::ShowInterstitial({"pnet2"});
  Seconds(3);  // the delay, then network A's interstitial on screen
  const json shown = json::parse(AdInspector::Json(engine));
  // The outcome is the name of the network that was picked, in the field that held "no fill"
  // before.
  EXPECT_EQ(shown["lastDecision"]["outcome"], "admob");
  EXPECT_EQ(shown["pacing"]["coolingDown"], true);
  EXPECT_EQ(shown["simulation"]["showing"]["kind"], "interstitial");
  EXPECT_EQ(shown["simulation"]["showing"]["network"], "A");
}

}  // namespace
}  // namespace KV::test
