/*
 * Checks the upload path from end to end: events recorded on frames are committed to disk, the
 * worker posts them in batches to a local scripted collector, and rows are deleted once
 * acknowledged. The tests compare three views that must agree: the uploader's counters, the rows
 * left on disk and what the collector stored. Uploading runs beside the frames, so results are
 * polled for. The last test needs no engine and checks the batch format directly.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/engine/eventlog/EventLogFixture.h"
#include "tests/engine/eventlog/TestCollector.h"

namespace engine::test {
namespace {

using B = TestCollector::Behaviour;

class UploadTest : public EventLogFixture {
 protected:
  // Every event 1..n reached the collector once, in order, with its own parameters.
  void ExpectExactlyOnceInOrder(int n) {
    const std::vector<TestCollector::Stored> events = collector.Events();
    ASSERT_EQ(events.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(events[i].seq, i + 1);
      ASSERT_EQ(events[i].params, "{\"i\":" + std::to_string(i + 1) + "}");
    }
  }
  // Waits for both the counter and the empty log, since the count alone would not show that the
  // rows are gone.
  bool AllUploaded(int n) {
    return Until([&] { return Log().Uploader()->Uploaded() == n && OnDisk().empty(); });
  }

  TestCollector collector;
};

TEST_F(UploadTest, AnAcceptingCollectorGetsEveryEventInBatchesAndTheLogEmpties) {
  Launch(FastUpload(collector.Url()));
  RecordEvents(1200, 50);
  ASSERT_TRUE(AllUploaded(1200));
  ExpectExactlyOnceInOrder(1200);
  EXPECT_EQ(collector.Events()[0].backend, "GA");
  EXPECT_EQ(collector.Events()[0].call, "addDesignEvent");
  EXPECT_EQ(collector.Repeats(), 0);
}

// Whatever goes wrong between the client and the collector, once it accepts it holds every event
// exactly once and in order: failed batches are sent again, and the batch whose answer was lost
// is sent again and dropped by the collector as already held.
TEST_F(UploadTest, EveryEventArrivesOnceInOrderThroughEveryKindOfFailure) {
  // Nine posts are scripted and later ones are accepted. Six failures come before the first Accept
  // and two after it, so the check for at least 7 failed attempts leaves one to spare.
  collector.Script({B::Stall, B::Answer500, B::DropMidBody, B::Refuse503, B::AckNothing, B::StoreThenDrop, B::Accept,
                    B::StoreThenDrop, B::Answer500});
  Launch(FastUpload(collector.Url()));
  RecordEvents(700, 7);
  RecordEvents(500, 100, 701);  // logged while the collector misbehaves
  ASSERT_TRUE(AllUploaded(1200)) << Log().Uploader()->Uploaded();
  ExpectExactlyOnceInOrder(1200);
  EXPECT_GT(collector.Repeats(), 0) << "a batch whose ack was lost came again";
  EXPECT_GE(Log().Uploader()->FailedAttempts(), 7);
  EXPECT_TRUE(Until([&] { return log.Contains("HTTP status 500"); }));
}

TEST_F(UploadTest, ACollectorThatIsNotListeningIsRetriedUntilItIs) {
  const std::string deadUrl = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/collect";

  Launch(FastUpload(deadUrl));
  RecordEvents(30, 10);
  ASSERT_TRUE(Until([&] { return Log().Uploader()->FailedAttempts() >= 3; }));
  EXPECT_EQ(OnDisk().size(), 30u) << "nothing is deleted that no collector acknowledged";
  // The address changes on the running log, so the backlog of 30 has to go to the new collector
  // without a relaunch.
  ASSERT_TRUE(Log().SetCollector(collector.Url()));
  ASSERT_TRUE(AllUploaded(30));
  ExpectExactlyOnceInOrder(30);
}

TEST_F(UploadTest, AnAckBeyondTheBatchDeletesOnlyTheBatch) {
  collector.server.Route("/greedy", [](TestHttpServer::Connection& c) {
    c.body();
    c.send(TestHttpServer::Answer(200, "OK", R"({"ack": 999999})"));
  });
  EventUploader::Options upload = FastUpload(collector.server.Url("/greedy"));
  // 25 events in batches of 10 need three posts: 10, 10 and 5. Had the first ack of 999999 been
  // taken at its word, one post would have emptied the log.
  upload.batchSize = 10;
  Launch(upload);
  RecordEvents(25, 25);
  ASSERT_TRUE(Until([&] { return OnDisk().empty(); }));
  EXPECT_EQ(Log().Uploader()->Uploaded(), 25);
  EXPECT_GE(collector.server.Hits(), 3) << "three batches, each deleted only through its own last seq";
}

TEST_F(UploadTest, TheBatchBodyIsTheProtocolsShape) {
  // The second record is neither JSON nor valid UTF-8. The parse below throws on a stray 0xff
  // byte, so the body must have been made valid text first.
  const std::vector<EventRecord> records = {{7, "GA", "addDesignEvent", R"({"eventId":"Phone"})", 1700000000123},
                                            {8, "Firebase", "logEvent", "not json \xff", 1700000000124}};
  const auto body = nlohmann::json::parse(
      EventUploader::BatchBody("abc", {.appId = "com.tessarine.blocks", .appVersion = "0.1.0"}, records));
  EXPECT_EQ(body["log"], "abc");
  EXPECT_EQ(body["app"], "com.tessarine.blocks");
  EXPECT_EQ(body["version"], "0.1.0");
  ASSERT_EQ(body["events"].size(), 2u);
  EXPECT_EQ(body["events"][0]["seq"], 7);
  EXPECT_EQ(body["events"][0]["time"], 1700000000123);
  EXPECT_EQ(body["events"][0]["params"]["eventId"], "Phone");
  EXPECT_TRUE(body["events"][1]["params"].is_string()) << "a damaged row goes as text, the batch stays readable";
  EXPECT_EQ(EventUploader::Acknowledged(R"({"ack": 8})"), 8);
  // Only a numeric ack counts; a quoted number or a body that is not JSON acknowledges nothing.
  EXPECT_EQ(EventUploader::Acknowledged(R"({"ack": "8"})"), std::nullopt);
  EXPECT_EQ(EventUploader::Acknowledged("ok"), std::nullopt);
}

}  // namespace
}  // namespace engine::test
