/*
 * Drives the downloader through a running engine against a local HTTP server and checks callbacks,
 * request counts and the files left in the cache. A test registers its answers first, queues
 * downloads, then steps frames until a callback has run or the queue is idle. A cached file is
 * named by the MD5 hex of its full URL, so the tests compute the path they expect.
 */
#include "sdk/promo/AssetDownloader.h"

#include <gtest/gtest.h>

#include "sdk/util/Md5.h"
#include "tests/sdk/promo/PromoFixture.h"

namespace KV::test {
namespace {

using Connection = engine::test::TestHttpServer::Connection;

// The callback holds this, so a Received must stay in place and outlive the downloads it was
// handed to. A later call overwrites value, while calls keeps the total.
struct Received {
  int calls = 0;
  std::string value;
  engine::Callback<std::string> Record() {
    return [this](std::string v) {
      ++calls;
      value = std::move(v);
    };
  }
};

using AssetDownloaderTest = PromoTest;

TEST_F(AssetDownloaderTest, StoresAPictureUnderTheDigestOfItsUrl) {
  const std::string png = SolidPng(4, 4);
  Serve("/pic/a.png", png);
  Received got;
  Downloader().DownloadFile(Url("/pic/a.png"), 2.5f, 1, got.Record());
  ASSERT_TRUE(StepUntil([&] { return got.calls > 0; }));

  const std::string expected = folder.Path() + "/" + Md5Hex(Url("/pic/a.png"));
  EXPECT_EQ(got.value, expected);
  EXPECT_EQ(ReadAll(expected), png);
  EXPECT_EQ(FilesInData(), std::vector<std::string>{Md5Hex(Url("/pic/a.png"))}) << "no temporary file is left";
  EXPECT_TRUE(Downloader().IsAssetCached(Url("/pic/a.png")));
  EXPECT_EQ(Downloader().GetCachedAssetFilePath(Url("/pic/a.png")), expected);
  EXPECT_EQ(Downloader().GetCachedAssetFilePath(Url("/pic/other.png")), "");
  // Settling after the first callback gives a second, unwanted one time to arrive before the count
  // is checked.
  EXPECT_TRUE(Settle());
  EXPECT_EQ(got.calls, 1);
}

TEST_F(AssetDownloaderTest, RequestsForOneUrlShareOneRequestAndTasksRunInArrivalOrder) {
  std::vector<std::string> order;
  for (const char* name : {"/pic/1.png", "/pic/2.png"}) {
    ServeRaw(name, [&order, name, png = SolidPng(2, 2)](Connection& c) {
      order.push_back(name);  // one request at a time: no lock needed
      c.send(engine::test::TestHttpServer::Answer(200, "OK", png));
    });
  }
  engine::LogCapture log;
  Received first, second, third;
  Downloader().DownloadFile(Url("/pic/1.png"), 2.5f, 1, first.Record());
  // This request sits between the two for 1.png, so one hit there and the order 1, 2 show that the
  // later request joined the waiting task instead of queueing a new one behind 2.png.
  Downloader().DownloadFile(Url("/pic/2.png"), 2.5f, 1, third.Record());
  Downloader().DownloadFile(Url("/pic/1.png"), 2.5f, 1, second.Record());
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Hits("/pic/1.png"), 1);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(first.value, second.value);
  EXPECT_EQ(third.calls, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"/pic/1.png", "/pic/2.png"}));
  EXPECT_EQ(log.Count("AssetDownloader Task already existed, url: " + Url("/pic/1.png")), 1);
}

// Every way a download can go wrong: the retries of the request hold (a picture is tried twice,
// the document four times), no callback runs, nothing lands in the cache, and the next download
// still works.
TEST_F(AssetDownloaderTest, AFailedDownloadIsRetriedThenDroppedAndLeavesNothingInTheCache) {
  // The stalled route has to time out twice within StepUntil's 1500 frames, which sleep 2 ms each
  // and so last at least 3 s. Two waits of 0.4 s fit; two of the fixture's 5 s might not.
  Downloader().requestTimeoutSeconds = 0.4;
  Downloader().maxFileBytes = 64 * 1024;
  const std::string png = SolidPng(8, 8);
  const std::string bigPng = SolidPng(200, 200);  // ~120 KB, over the cap above
  Serve("/404.png", "missing", 404);
  Serve("/500.png", "", 500);
  ServeRaw("/stall.png", [](Connection& c) { c.hold(); });
  ServeRaw("/drop.png", [](Connection&) {});
  ServeRaw("/truncated.png", [png](Connection& c) {
    // The header promises the whole size but half the bytes follow, so the transfer itself can be
    // seen to be short.
    c.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(png.size()) + "\r\nConnection: close\r\n\r\n" +
           png.substr(0, png.size() / 2));
  });
  Serve("/oversized.png", bigPng);
  Serve("/not-a-picture.png", "<html><body>Welcome to our portal</body></html>");
  // A PNG ends in a 12-byte IEND chunk (4 of length, 4 of type, 4 of CRC), so what is missing here
  // is just the end marker, which the picture data alone can reveal.
  Serve("/half-a-picture.png", png.substr(0, png.size() - 12));  // the server itself sends a cut file
  Serve("/good.png", png);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x.png";

  const struct {
    const char* name;
    std::string url;
    bool content;
    int attempts;
  } cases[] = {
      {"404", Url("/404.png"), false, 2},
      {"500", Url("/500.png"), false, 2},
      {"a stall past the timeout", Url("/stall.png"), false, 2},
      {"a dropped connection", Url("/drop.png"), false, 2},
      {"a truncated body", Url("/truncated.png"), false, 2},
      {"an oversized body", Url("/oversized.png"), false, 2},
      {"a body that is no picture", Url("/not-a-picture.png"), false, 2},
      {"a picture cut short at the source", Url("/half-a-picture.png"), false, 2},
      {"a refused connection", refused, false, 2},
      {"a document answered with 500", Url("/500.png"), true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases use /500.png: without this reset the document case would see 2 + 4 = 6 hits
    // instead of 4.
    for (auto& [path, hits] : hits_) *hits = 0;
    engine::LogCapture log;
    Received got;
    if (c.content) Downloader().DownloadContent(c.url, 0, 3, got.Record());
    else Downloader().DownloadFile(c.url, 2.5f, 1, got.Record());
    ASSERT_TRUE(Settle());

    EXPECT_EQ(log.Count("AssetDownloader: "), c.attempts);
    if (c.url != refused) {
      EXPECT_EQ(Hits(c.url.substr(c.url.find('/', 8))), c.attempts);
    }
    EXPECT_EQ(got.calls, 0);
    EXPECT_TRUE(FilesInData().empty()) << "cache: " << (FilesInData().empty() ? "" : FilesInData()[0]);
    EXPECT_FALSE(Downloader().currentTask.has_value());
    EXPECT_TRUE(Downloader().taskDict.empty());
  }

  Received good;
  Downloader().DownloadFile(Url("/good.png"), 2.5f, 1, good.Record());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(good.calls, 1);
  EXPECT_EQ(ReadAll(good.value), png);
}

TEST_F(AssetDownloaderTest, UrlsOfOtherSchemesAreNeverFetched) {
  engine::LogCapture log;
  Received got;
  for (const char* url : {"ftp://127.0.0.1/a.png", "javascript:alert(1)", "data:image/png;base64,AAAA", "a.png"})
    Downloader().DownloadFile(url, 2.5f, 1, got.Record());
  // No frame has run yet, so this shows that the refusal happens inside DownloadFile and not
  // later, when a task would start.
  EXPECT_TRUE(Downloader().taskList.empty());
  EXPECT_FALSE(e->Get<engine::Http>().Busy());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(got.calls, 0);
  EXPECT_EQ(log.Count("is not an http, https or file URL; not fetched"), 4);
}

TEST_F(AssetDownloaderTest, AnUnreadableCachedPictureIsThrownAwayAndFetchedAgain) {
  const std::string png = SolidPng(5, 5);
  Serve("/pic/a.png", png);
  const std::string url = Url("/pic/a.png");
  // Forty bytes cover the PNG's 8-byte signature and 25-byte header chunk, so the file begins like
  // a picture and breaks off further in.
  std::ofstream(folder.File(Md5Hex(url)), std::ios::binary) << png.substr(0, 40);  // a copy damaged on the device

  auto asset = std::make_shared<SelfAdAsset>(url, 1, "com.maker.gems");
  asset->FetchPicture();
  EXPECT_FALSE(asset->isLoaded);
  ASSERT_TRUE(StepUntil([&] { return asset->isLoaded; }));
  EXPECT_EQ(Hits("/pic/a.png"), 1);
  // Once loaded, assetUrl is the path of the cached file, no longer the URL given to the
  // constructor.
  EXPECT_EQ(ReadAll(asset->assetUrl), png);
}

}  // namespace
}  // namespace KV::test
