/*
 * These tests run the remote settings path from end to end: a local HTTP server hands out a JSON
 * document, the service fetches and keeps it, and the configuration parses it or falls back to a
 * local resource. The source of a value can be told from the value itself, as the server starts
 * with forchild=15 and the local resource holds forchild=16. The served text is shared between the
 * server's handler and the test body, so both touch it under one mutex. A launch installs the
 * service first and starts the configuration load after it; frames then have to run before a
 * fetched value can be seen.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "sdk/ads/DefaultConfig.h"
#include "sdk/ads/RemoteConfigService.h"
#include "sdk/ads/ServiceRemoteConfig.h"
#include "tests/engine/http/TestHttpServer.h"
#include "tests/sdk/ads/AdConfigFixture.h"

namespace KV::test {
namespace {

using engine::test::TestHttpServer;

// A settings server whose document the test can change; /down answers 500.
class RemoteConfigTest : public AdConfigFixture {
 protected:
  // The local resource written here has to differ from the first served document (16 against 15,
  // admob against fb and own), or a fall-back would look like a successful fetch.
  RemoteConfigTest() {
    WriteDefault("age_opts,,forchild=16\nad_provider,,admob=1\n");
    server.Route("/settings", [this](auto& c) {
      std::string body;
      {
        // Copies the text under the lock and sends it after the lock is released, so a slow client
        // cannot hold up Serve.
        std::lock_guard lock(mutex);
        body = document;
      }
      c.send(TestHttpServer::Answer(200, "OK", body));
    });
    server.Route("/down", [](auto& c) { c.send(TestHttpServer::Answer(500, "Internal Server Error", "")); });
  }

  // Takes effect from the next request on; an answer already copied by the handler still carries
  // the old text.
  void Serve(const std::string& text) {
    std::lock_guard lock(mutex);
    document = text;
  }

  // Starts the service on `path` (before anything asks for it) and the configuration load.
  RemoteConfigService& Launch(const std::string& path, double refreshSeconds = 3600) {
    // An empty path gives an empty URL, not the server's root address, which is how a test asks
    // for a service with nothing to fetch.
    RemoteConfigService::Options options{.url = path.empty() ? "" : server.Url(path),
                                         .cacheFile = data.File(RemoteConfigService::CacheFileName),
                                         .refreshSeconds = refreshSeconds};
    auto& service = Engine().Install(std::make_unique<RemoteConfigService>(Engine(), options));
    Config().Init({std::make_shared<DefaultConfig>(), std::make_shared<ServiceRemoteConfig>()});
    return service;
  }

  TestHttpServer server;
  std::mutex mutex;
  std::string document = R"({"age_opts": "forchild=15", "ad_provider": "fb=1;own=1", "rate": 3})";
};

TEST_F(RemoteConfigTest, LoadsTheRemoteDocumentAndKeepsACopy) {
  RemoteConfigService& service = Launch("/settings");
  ASSERT_TRUE(FramesUntil([&] { return Config().ready; }));
  EXPECT_EQ(Config().forChildAge, 15);
  EXPECT_EQ(Config().providers, (std::vector<std::string>{"fb", "own"}));
  // Counts every top-level member held, also those the configuration does not parse: age_opts,
  // ad_provider and rate make 3.
  EXPECT_EQ(service.Count(), 3);
  EXPECT_EQ(service.GetString("rate"), "3") << "a number is held as its text";
  EXPECT_EQ(Config().DoubleValue("rate"), 3.0);
  EXPECT_TRUE(std::filesystem::exists(data.File(RemoteConfigService::CacheFileName)));
  EXPECT_LT(Engine().GetClock().Time(), 5.0) << "no fall-back wait";
}

TEST_F(RemoteConfigTest, AnUpdateReachesGetOptsAndTheListenersButNotTheParsedFields) {
  RemoteConfigService& service = Launch("/settings", /*refreshSeconds=*/1);
  int updates = 0;
  service.AddUpdateListener([&] { ++updates; });
  ASSERT_TRUE(FramesUntil([&] { return Config().ready; }));
  // Taken before the document changes, so the later comparison shows that the second update came
  // from a new request.
  const int before = server.Hits();
  Serve(R"({"age_opts": "forchild=9"})");
  ASSERT_TRUE(FramesUntil([&] { return updates == 2; })) << "the first fetch, then the changed one";
  EXPECT_GT(server.Hits(), before);
  EXPECT_EQ(AdConfig::GetOptAsInt(Config().GetOpts("age_opts"), "forchild", 0), 9);
  EXPECT_EQ(service.Count(), 1) << "an update replaces the settings whole";
  EXPECT_EQ(Config().forChildAge, 15) << "parsed once";
  EXPECT_TRUE(log.Contains("ServiceRemoteConfig OnUpdate count: 1"));
  // An unchanged document is no update.
  const int hits = server.Hits();
  // Waits for two more requests, not one: with hits at 4 it goes on at 6, once no fetch is
  // running. By then at least one unchanged answer has been handled in full.
  ASSERT_TRUE(FramesUntil([&] { return server.Hits() > hits + 1 && !service.Fetching(); }));
  EXPECT_EQ(updates, 2);
}

// The first launch fills the copy in the data folder and the second one has to live on it. Ready
// is checked straight after Launch, with no frame run in between, so the values cannot have come
// from a new fetch.
TEST_F(RemoteConfigTest, AnOfflineStartUsesTheKeptCopyAtOnce) {
  Launch("/settings");
  ASSERT_TRUE(FramesUntil([&] { return Config().ready; }));
  Relaunch();
  // The same URL, now failing: the kept copy answers from the first poll.
  server.Route("/settings", [](auto& c) { c.send(TestHttpServer::Answer(503, "Unavailable", "")); });
  RemoteConfigService& service = Launch("/settings");
  EXPECT_TRUE(Config().ready);
  EXPECT_EQ(Config().forChildAge, 15);
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("fetching"); }));
  EXPECT_EQ(service.Count(), 3) << "a failed fetch keeps what is held";
}

TEST_F(RemoteConfigTest, AKeptCopyFromAnotherUrlOrDamagedIsNotUsed) {
  Launch("/settings");
  ASSERT_TRUE(FramesUntil([&] { return Config().ready; }));
  Relaunch();
  // Count is read before a frame runs, so a held value could only come from the copy, which was
  // written for /settings and not for /down.
  EXPECT_EQ(Launch("/down").Count(), 0) << "another URL";
  Relaunch();
  // Replaces the whole copy with JSON cut off in the middle. The temporary stream closes at the
  // end of this statement, so the text is on disk before the next launch reads it.
  std::ofstream(data.File(RemoteConfigService::CacheFileName), std::ios::trunc) << "{\"url\": 12";
  EXPECT_EQ(Launch("/settings").Count(), 0);
  EXPECT_TRUE(log.Contains("is damaged; starting without it"));
}

TEST_F(RemoteConfigTest, ADeadServerFallsBackToTheLocalResourceAtTheTenthPoll) {
  RemoteConfigService& service = Launch("/down");
  // The failed fetch alone must not make the configuration ready; it goes on polling, which the
  // next check shows.
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("HTTP status 500"); }));
  EXPECT_FALSE(Config().ready);
  // StepSeconds takes a duration, so the time already spent waiting is subtracted: at 0.4 s it
  // steps 10.6 s and ends at 11 s, past the tenth poll.
  Engine().StepSeconds(11.0 - Engine().GetClock().Time());
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().forChildAge, 16);
  EXPECT_EQ(Config().providers, std::vector<std::string>{"admob"});
  EXPECT_EQ(service.Count(), 0);
}

// Nothing is installed by hand here, so the service has to find its URL in the asset. The asset
// must be written before Init starts the load.
TEST_F(RemoteConfigTest, TheUrlComesFromTheSdkSettings) {
  WriteAsset("KVSdk/Settings.json", R"({"remoteConfigUrl": ")" + server.Url("/settings") + R"("})");
  Config().Init({std::make_shared<DefaultConfig>(), std::make_shared<ServiceRemoteConfig>()});
  ASSERT_TRUE(FramesUntil([&] { return Config().ready; }));
  EXPECT_EQ(Config().forChildAge, 15);
  EXPECT_EQ(Engine().Get<RemoteConfigService>().GetOptions().cacheFile, data.File(RemoteConfigService::CacheFileName));
}

TEST_F(RemoteConfigTest, WithoutAUrlNothingIsHeldOrFetched) {
  RemoteConfigService& service = Launch("");
  Engine().StepSeconds(11.0);
  EXPECT_EQ(server.Hits(), 0);
  EXPECT_EQ(service.Count(), 0);
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().forChildAge, 16);
}

TEST_F(RemoteConfigTest, ADocumentThatIsNotAJsonObjectChangesNothing) {
  struct Case {
    const char* body;
    const char* logged;
  };
  // The fourth body holds the byte 0xFF, which is not valid UTF-8 and so is refused as not JSON.
  // The null body in the last row stands for the deep document built below.
  const Case cases[] = {
      {"<html>maintenance</html>", "not JSON"},
      {"[1, 2]", "a JSON array, not an object"},
      {"\"forchild=3\"", "a JSON string, not an object"},
      {"{\"age_opts\": \"forchild=\xff\"}", "not JSON"},
      // A member nested 100,000 deep, then another: the ordered reader copied it recursively.
      {nullptr, "the document is nested deeper than 64 levels; it begins {\"age_opts\": [[[[[[[[[[[..."},
  };
  const std::string deep = R"({"age_opts": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "rate": 3})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Each pass first gets a good document accepted, so that there is a held value for the bad one
    // to leave untouched.
    Serve(R"({"age_opts": "forchild=15"})");
    RemoteConfigService& service = Launch("/settings", /*refreshSeconds=*/0.5);
    ASSERT_TRUE(FramesUntil([&] { return service.Count() == 1; }));
    Serve(c.body ? c.body : deep);
    ASSERT_TRUE(FramesUntil([&] { return log.Contains(c.logged); }));
    EXPECT_EQ(service.GetString("age_opts"), "forchild=15");
    // Without this a later case could pass on an earlier line, as two of the cases wait for the
    // same text.
    log.Clear();
    Relaunch();
    // The kept copy would give the next launch a count of 1 before it had fetched anything.
    std::filesystem::remove(data.File(RemoteConfigService::CacheFileName));
  }
}

TEST_F(RemoteConfigTest, ValuesThatAreNotTextsAreSkippedWithALine) {
  Serve(R"({"age_opts": "forchild=15", "nested": {"a": 1}, "list": [1], "none": null, "flag": true})");
  RemoteConfigService& service = Launch("/settings");
  ASSERT_TRUE(FramesUntil([&] { return Config().ready; }));
  // Only age_opts and flag are held: a boolean can be kept as text, while the object, the list and
  // the null are left out.
  EXPECT_EQ(service.Count(), 2);
  EXPECT_TRUE(service.GetBool("flag"));
  EXPECT_TRUE(log.Contains("the value of nested is a JSON object, not a text; ignored"));
  EXPECT_TRUE(log.Contains("the value of none is a JSON null"));
}

}  // namespace
}  // namespace KV::test
