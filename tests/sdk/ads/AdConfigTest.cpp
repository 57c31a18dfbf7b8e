/*
 * Checks AdConfig from the text of one option group up to a full load. The first tests call the
 * static parsers and helpers directly, without an engine. The load tests run an engine on a folder
 * of their own, offer Init one or more sources, and then read the parsed fields, the log and the
 * ready flag. A local source is parsed inside Init, while a remote one is polled as engine time
 * passes and gives way to the local resource if it stays silent too long.
 */
#include "sdk/ads/AdConfig.h"

#include <gtest/gtest.h>

#include "sdk/ads/AdUtils.h"
#include "sdk/ads/DefaultConfig.h"
#include "sdk/util/Messenger.h"
#include "tests/sdk/ads/AdConfigFixture.h"

namespace KV::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the options into a vector in the order they enumerate, so comparing with the expected
// pairs checks the order as well as the contents.
Pairs Items(const AdConfigOpts& opts) { return Pairs(opts.begin(), opts.end()); }

TEST(OptionGroupParsing, ParserParams2DictAndParserParams) {
  struct Case {
    const char* text;
    Pairs dict;    // ParserParams2Dict, in enumeration order
    Pairs params;  // ParserParams
  };
  // Each text goes through both parsers because they differ on purpose in these cases. With
  // "redirect_url=a=b" the map keeps the value "a=b", while ParserParams drops the item for its
  // second "=".
  const Case cases[] = {
      {"", {}, {}},
      {"a=1", {{"a", "1"}}, {{"a", "1"}}},
      {"admob=1;fb=0;own=1;admob=1", {{"admob", "1"}, {"fb", "0"}, {"own", "1"}},
       {{"admob", "1"}, {"fb", "0"}, {"own", "1"}, {"admob", "1"}}},
      // A repeated key takes the later value and keeps the first place.
      {"a=1;b=2;a=3", {{"a", "3"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}, {"a", "3"}}},
      // The value is the rest after the first "="; ParserParams wants exactly one "=".
      {"redirect_url=a=b", {{"redirect_url", "a=b"}}, {}},
      // No "=", or an empty key: skipped by the map; ParserParams keeps an empty key.
      {"noequals;=5;k=v", {{"k", "v"}}, {{"", "5"}, {"k", "v"}}},
      {"k=", {{"k", ""}}, {{"k", ""}}},
      // No white space is trimmed, empty items are skipped.
      {" k = v ;;x=1;", {{" k ", " v "}, {"x", "1"}}, {{" k ", " v "}, {"x", "1"}}},
      {"k=v\r", {{"k", "v\r"}}, {{"k", "v\r"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Items(AdConfig::ParserParams2Dict(c.text)), c.dict);
    EXPECT_EQ(AdConfig::ParserParams(c.text), c.params);
  }
}

TEST(OptionGroupParsing, TypedLookUps) {
  // 99999999999 is above 2147483647, the largest 32-bit integer, so that look-up gives the
  // fallback 1 instead of a cut-off number. The spaces in " 5 " survive the parser but do not stop
  // the integer from being read.
  const AdConfigOpts opts = AdConfig::ParserParams2Dict("n=42;neg=-7;big=99999999999;word=x;empty=;blank= 5 ");
  EXPECT_EQ(AdConfig::GetOptAsInt(opts, "n", 1), 42);
  EXPECT_EQ(AdConfig::GetOptAsInt(opts, "neg", 1), -7);
  EXPECT_EQ(AdConfig::GetOptAsInt(opts, "big", 1), 1);
  EXPECT_EQ(AdConfig::GetOptAsInt(opts, "word", 1), 1);
  EXPECT_EQ(AdConfig::GetOptAsInt(opts, "empty", 1), 1);
  EXPECT_EQ(AdConfig::GetOptAsInt(opts, "blank", 1), 5);
  EXPECT_EQ(AdConfig::GetOptAsInt(opts, "absent", 1), 1);
  // A key with an empty value counts as present for text, so the fallback is not used, whereas
  // GetOptAsInt above falls back for the same key.
  EXPECT_EQ(AdConfig::GetOptAsString(opts, "empty", "d"), "");
  EXPECT_EQ(AdConfig::GetOptAsString(opts, "absent", "d"), "d");
}

TEST(AdUtilsTest, UrlParameter) {
  const std::string url = "https://store.example/details?id=X&hl=en";
  EXPECT_EQ(AdUtils::GetUrlParameter(url, "id"), "X");
  EXPECT_EQ(AdUtils::GetUrlParameter(url, "hl"), "en");
  // Parameter names are matched with their case, and a name that is not found gives an empty text,
  // as does a string that is not a URL.
  EXPECT_EQ(AdUtils::GetUrlParameter(url, "ID"), "");
  EXPECT_EQ(AdUtils::GetUrlParameter("not a url", "id"), "");
  EXPECT_EQ(AdUtils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

using AdConfigLoad = AdConfigFixture;

TEST_F(AdConfigLoad, TheShippedDefaultParsesIntoEveryField) {
  // Builds its own engine without an asset root, so the shipped resource is read. The fixture's
  // Config() would create an engine on the test's own asset folder, where nothing has been
  // written.
  engine::Engine e(engine::EngineConfig{.dataDir = data.Path()});
  AdSdk::REMOTECONFIG_MODE = RemoteMode::Local;
  AdConfig& config = *AdConfig::Instance();
  int announced = 0;
  // Has to be added before Init: a local source is parsed and announced within that call, and a
  // later listener would miss it.
  Messenger::AddListener(AdConfig::MESSAGE_ADCONFIG_READY, [&] { ++announced; });
  config.Init({std::make_shared<DefaultConfig>()});
  ASSERT_TRUE(config.ready) << "a ready source is parsed inside Init";
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(config.providers, (std::vector<std::string>{"admob", "fb", "pnet", "own"}));
  EXPECT_EQ(config.mediation_providers, (std::vector<std::string>{"admobm", "own"}));
  EXPECT_TRUE(config.showBanner && config.showInterstitial && config.showRewardedVideo && config.showRectangle);
  EXPECT_EQ(config.retry_times, 2);
  EXPECT_TRUE(config.IsBannerReqOneByOne());
  EXPECT_FALSE(config.IsMediationOpen());
  EXPECT_EQ(config.full_mode, AdConfig::FULL_MODE_CD);
  EXPECT_EQ(config.forChildAge, 13);
  EXPECT_EQ(AdConfig::GetOptAsInt(config.GetOpts("banner_opts"), "admob_b", 0), 9);
  EXPECT_EQ(AdConfig::GetOptAsString(config.GetOpts("pnet2_ids"), "pnet2_v", ""), "rewardedVideo");
  EXPECT_EQ(AdConfig::GetOptAsInt(config.GetOpts("app_opts"), "rate_pop", 0), 5);
  // A second Init changes nothing.
  config.Init({});
  EXPECT_EQ(announced, 1);
}

TEST_F(AdConfigLoad, MissingGroupsTakeTheirDefaultsAndFlagsAreExactlyOne) {
  // banner_on=2 is a valid integer but not 1, so the flag is off; full_on=x is no integer and is
  // off as well. In ad_provider, fb=0 is left out and the repeated admob is listed once, at its
  // first place.
  WriteDefault(
      "ad_provider,,admob=1;fb=0;own=1;admob=1\n"
      "ad_opts,,banner_on=2;full_on=x;rewardedvideo_on=1;rect_on=01\n");
  Engine();
  AdSdk::REMOTECONFIG_MODE = RemoteMode::Local;
  Config().retry_times = 4;  // a host's value stays when the document has none
  Config().Init({std::make_shared<DefaultConfig>()});
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().providers, (std::vector<std::string>{"admob", "own"}));
  EXPECT_FALSE(Config().showBanner);
  EXPECT_FALSE(Config().showInterstitial);
  EXPECT_TRUE(Config().showRewardedVideo);
  EXPECT_TRUE(Config().showRectangle) << "\"01\" is the integer 1";
  EXPECT_EQ(Config().retry_times, 4);
  EXPECT_EQ(Config().retry_interval, 0);
  // Without full_opts_extra: the pre-load 3 and 2 give way to the table's defaults.
  EXPECT_EQ(Config().video_menu, 10);
  EXPECT_EQ(Config().show_interval, 0);
  EXPECT_EQ(Config().show_delay, 0);
  EXPECT_EQ(Config().forChildAge, 18);
  EXPECT_TRUE(Config().adBreaks.empty());
  EXPECT_TRUE(log.Contains("full_on=\"x\" is not a 32-bit integer")) << "a bad value is reported";
}

TEST_F(AdConfigLoad, ABadDocumentGivesDefaultsAndALineForEachFault) {
  WriteDefault(
      "ad_provider,,admob=1\n"
      "garbage without commas\n"
      "\n"
      "ad_opts,,banner_on=1;retry_times=99999999999;retry_interval=\n"
      "ad_provider,,fb=1\n"
      "app_opts,,redirect_url=\xff\xfe\n"
      ",,orphan=1\n"
      "age_opts,,forchild=12,trailing,fields\n");
  Engine();
  AdSdk::REMOTECONFIG_MODE = RemoteMode::Local;
  Config().Init({std::make_shared<DefaultConfig>()});
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().providers, std::vector<std::string>{"fb"}) << "the later line wins";
  EXPECT_TRUE(Config().showBanner);
  // A number that is too large gives 0, unlike a missing retry_times, which leaves the held value
  // alone.
  EXPECT_EQ(Config().retry_times, 0);
  EXPECT_EQ(Config().retry_interval, 0);
  EXPECT_EQ(Config().redirect_url, "") << "the invalid UTF-8 line is dropped";
  EXPECT_EQ(Config().forChildAge, 12) << "text after a further comma is not part of the value";
  for (const char* line : {"default line : 2 has fewer than three fields", "default line : 3 is empty!",
                           "default line : 5 repeats the key ad_provider", "default line : 6 is not valid UTF-8",
                           "default line : 7 has an empty key", "retry_times=\"99999999999\" is not a 32-bit",
                           "retry_interval=\"\" is not a 32-bit"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(AdConfigLoad, NoOfferedSourceForTheModeUsesTheLocalResource) {
  WriteDefault("age_opts,,forchild=16\n");
  Engine();
  AdSdk::REMOTECONFIG_MODE = RemoteMode::Firebase;
  // The mode asks for a Firebase source but only the local one is offered, so Init takes that and
  // is ready without any frame being run.
  Config().Init({std::make_shared<DefaultConfig>()});
  EXPECT_TRUE(log.Contains("remoteConfig == null !!! set local config"));
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().forChildAge, 16);
}

// A remote source that the test turns ready; it counts the look-ups it answers.
class LateSource : public RemoteConfigProvider {
 public:
  bool Ready() override { return isReady; }
  // Answers for age_opts alone. The 21 differs from the 16 in the local document, so forChildAge
  // tells which source was parsed.
  std::string GetValue(const std::string& key) override { return key == "age_opts" ? "forchild=21" : ""; }
  // Matches the mode the fixture sets, which makes Init choose this source over the local one
  // offered beside it.
  RemoteMode GetMode() const override { return RemoteMode::EngineSettings; }
  // This and the two values below are the same for every key and differ from 0, false and the
  // empty text, so a test can tell an answer from this source from the one given before loading is
  // done.
  double DoubleValue(const std::string&) override { return 2.5; }
  bool BoolValue(const std::string&) override { return true; }
  std::string StringValue(const std::string&) override { return "s"; }
  bool isReady = false;
};

TEST_F(AdConfigLoad, TheLocalResourceTakesOverAtTheTenthPollOnlyOnce) {
  WriteDefault("age_opts,,forchild=16\n");
  Engine();
  auto late = std::make_shared<LateSource>();
  Config().Init({std::make_shared<DefaultConfig>(), late});
  EXPECT_EQ(Config().remoteConfig, late);
  // Polls come once a second, so 9.5 seconds hold nine of them. The further second below brings
  // the tenth, which switches to the local resource.
  Engine().StepSeconds(9.5);
  EXPECT_FALSE(Config().ready);
  EXPECT_EQ(Config().remoteConfig, late) << "nine polls: still waiting on the remote";
  EXPECT_FALSE(log.Contains("AdConfig try to load local config!"));
  Engine().StepSeconds(1.0);
  EXPECT_TRUE(log.Contains("AdConfig try to load local config!"));
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().forChildAge, 16) << "the remote values are not used for the parsed fields";
  // The remote source becomes ready too late: the fields are already parsed, and two more seconds
  // must not change the 16 to 21.
  late->isReady = true;
  Engine().StepSeconds(2.0);
  EXPECT_EQ(Config().forChildAge, 16);
}

TEST_F(AdConfigLoad, WithoutALocalResourceLoadingWaitsOnTheRemoteForever) {
  Engine();
  auto late = std::make_shared<LateSource>();
  Config().Init({late});
  // Runs well past the tenth poll. The switch is tried and logged once, but no local source was
  // offered, so the remote one stays in place and polling goes on.
  Engine().StepSeconds(30.0);
  EXPECT_FALSE(Config().ready);
  EXPECT_EQ(log.Count("AdConfig try to load local config!"), 1);
  // GetOpts answers from the moment the source is ready; the typed values wait for `ready`.
  late->isReady = true;
  EXPECT_EQ(AdConfig::GetOptAsInt(Config().GetOpts("age_opts"), "forchild", 0), 21);
  EXPECT_EQ(Config().DoubleValue("k"), 0);
  EXPECT_FALSE(Config().BoolValue("k"));
  EXPECT_EQ(Config().StringValue("k"), "");
  // Long enough for the next poll, which finds the source ready and parses it; from then on the
  // typed look-ups pass its values through.
  Engine().StepSeconds(1.0);
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().forChildAge, 21);
  EXPECT_EQ(Config().DoubleValue("k"), 2.5);
  EXPECT_TRUE(Config().BoolValue("k"));
  EXPECT_EQ(Config().StringValue("k"), "s");
}

}  // namespace
}  // namespace KV::test
