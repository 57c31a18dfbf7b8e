/*
 * Checks that a collector address written into the settings record reaches the event log and
 * decides whether the calls are delivered there or stay on the device. Launch has to come first in
 * a test, because it creates the engine that FramesUntil and the direct Frame call drive. One test
 * reads what a local collector received, the other opens the stored log itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/base/Log.h"
#include "engine/eventlog/EventLog.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "sdk/analytics/GaAnalytics.h"
#include "tests/engine/eventlog/TestCollector.h"
#include "tests/support/TempFolder.h"

namespace KV::test {
namespace {

// The SDK settings record names the collector; the manager's Init hands it to the event log.
class CollectorSettingsTest : public ::testing::Test {
 protected:
  // Writes the record before it builds the engine and calls Init, so both find it in place. The
  // URL is pasted into the JSON unescaped and must hold no quote or backslash.
  engine::Engine& Launch(const std::string& collectorUrl) {
    const std::filesystem::path settings = std::filesystem::path(assets.Path()) / "KVSdk/Settings.json";
    std::filesystem::create_directories(settings.parent_path());
    // The temporary stream closes at the end of this statement, which puts the text on disk before
    // the engine starts.
    std::ofstream(settings) << R"({"analyticsCollectorUrl": ")" << collectorUrl << R"("})";
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.assetRoot = assets.Path(), .dataDir = data.Path()});
    AnalyticsManager::Instance()->Init(
        {std::make_shared<GaAnalytics>(), std::make_shared<FirebaseAnalytics>([] { return true; })});
    return *engine_;
  }
  // Pauses 10 ms of real time per frame so that work outside the frame loop can progress. It gives
  // up after 1000 frames and then asks once more, so the last frame still counts.
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      engine_->Frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  test_support::TempFolder assets{"analytics-assets"};
  test_support::TempFolder data{"analytics-data"};
  engine::LogCapture log;
  // Declared last and so destroyed first, while the folders and the log capture still exist.
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(CollectorSettingsTest, TheSettingsCollectorGetsBothServicesCalls) {
  engine::test::TestCollector collector;
  Launch(collector.Url());
  AnalyticsManager::Instance()->OnEvent("UserBehavior_ContinueGame", std::string("true"));
  // One initialize, then Phone and the event once per service: 1 + 2 + 2 = 5. The ASSERT also
  // guards the indexes below.
  ASSERT_TRUE(FramesUntil([&] { return collector.Events().size() == 5; })) << collector.Events().size();
  const auto events = collector.Events();
  EXPECT_EQ(events[0].call, "initialize");
  EXPECT_EQ(events[1].params, R"({"eventId":"Phone"})");
  EXPECT_EQ(events[2].backend, "Firebase");
  // The same call takes two shapes: one service gets name and value joined by a colon, the other a
  // parameter map.
  EXPECT_EQ(events[3].params, R"({"eventId":"UserBehavior_ContinueGame:true"})");
  EXPECT_EQ(events[4].params, R"({"name":"UserBehavior_ContinueGame","params":{"UserBehavior_ContinueGame":"true"}})");
}

TEST_F(CollectorSettingsTest, ACollectorThatIsNoWebAddressKeepsTheLogOnTheDevice) {
  Launch("file:///tmp/collect");
  EXPECT_TRUE(log.Contains("the collector URL \"file:///tmp/collect\" is not http or https; the log stays on the device"));
  AnalyticsManager::Instance()->OnEvent("kept");
  engine_->Frame(1.0 / 60.0);
  // A second, read-only backend on the same folder counts what was really stored, while the engine
  // is still running.
  auto reader = engine::MakeEventLogBackend(data.Path());
  ASSERT_TRUE(reader->Open(engine::EventLogBackend::Mode::ReadOnly));
  EXPECT_EQ(reader->Count(), 5) << "initialize, Phone twice, kept twice";
}

}  // namespace
}  // namespace KV::test
