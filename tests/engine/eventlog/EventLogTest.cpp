/*
 * Runs a real event log in a temporary folder and checks what reaches the disk by reading it back
 * through a separate read-only backend. Recording only queues an event and the end of the frame
 * commits it, so rows are read after a frame. Work left to the background worker, such as the cap,
 * is polled for with a time limit.
 */
#include "engine/eventlog/EventLog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/eventlog/EventLogFixture.h"

namespace engine::test {
namespace {

using EventLogStore = EventLogFixture;

TEST_F(EventLogStore, AFrameCommitsWhatItRecordedWithIncreasingSeqs) {
  Launch();
  Log().Record("GA", "addDesignEvent", R"({"eventId":"Phone"})");
  Log().Record("Firebase", "logEvent", R"({"name":"Phone","params":{}})");
  EXPECT_TRUE(OnDisk().empty()) << "queued until the frame ends";
  TheEngine().Frame(1.0 / 60.0);
  const std::vector<EventRecord> rows = OnDisk();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].seq + 1, rows[1].seq);
  EXPECT_EQ(rows[0].backend, "GA");
  EXPECT_EQ(rows[1].call, "logEvent");
  EXPECT_EQ(rows[1].params, R"({"name":"Phone","params":{}})");
  EXPECT_GT(rows[0].timeMs, 1700000000000);
  EXPECT_EQ(Log().Location(), data.File("events.db")) << "its own file, beside the preference store";
}

TEST_F(EventLogStore, SeqsAreNeverReusedEvenWhenTheLogEmpties) {
  Launch();
  RecordEvents(3);
  // A second backend empties the log while it is still open. With no rows left to count from, the
  // next launch must still go on to seq 4.
  auto store = MakeEventLogBackend(data.Path());
  ASSERT_TRUE(store->Open(EventLogBackend::Mode::Companion));
  EXPECT_EQ(store->DeleteThrough(3), 3);
  Close();
  Launch();
  RecordEvents(1);
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk().front().seq, 4);
}

TEST_F(EventLogStore, ADamagedFileIsMovedAsideAndAFreshLogStarts) {
  {
    std::ofstream garbage(data.File("events.db"), std::ios::binary);
    garbage << std::string(8192, '\x5a');
  }
  Launch();
  RecordEvents(2);
  EXPECT_TRUE(log.Contains("EventLog: cannot read")) << "an error line";
  EXPECT_EQ(data.Matching("events.db.corrupt-").size(), 1u);
  EXPECT_EQ(OnDisk().size(), 2u);
}

TEST_F(EventLogStore, TheCapDropsTheOldestAndSaysHowMany) {
  EventUploader::Options upload = FastUpload();
  upload.maxEvents = 10;
  Launch(upload);
  // One frame holds all 25 events. With a cap of 10, 25 - 10 = 15 go, so the oldest one kept is
  // number 16.
  RecordEvents(25, 25);
  ASSERT_TRUE(Until([&] { return OnDisk().size() == 10; }));
  EXPECT_EQ(OnDisk().front().params, R"({"i":16})") << "the newest stay";
  ASSERT_TRUE(Until([&] { return log.Contains("dropped the 15 oldest"); }));
  EXPECT_EQ(Log().Uploader()->Dropped(), 15);
}

TEST_F(EventLogStore, ACollectorUrlThatIsNotWebIsRefused) {
  Launch();
  for (const char* url : {"file:///tmp/collect", "ftp://example.com/c", "collector.example"}) {
    SCOPED_TRACE(url);
    // Cleared so that each address has to produce its own message.
    log.Clear();
    EXPECT_FALSE(Log().SetCollector(url));
    EXPECT_TRUE(log.Contains("is not http or https; the log stays on the device"));
  }
  RecordEvents(2);
  EXPECT_EQ(OnDisk().size(), 2u);
}

}  // namespace
}  // namespace engine::test
