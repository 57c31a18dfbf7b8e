#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/base/Log.h"
#include "engine/eventlog/EventLog.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

namespace engine::test {

// An engine with a data folder of its own and an event log on it (uploads off unless the test
// names a collector), with short waits so the worker's retries fit in a test.
class EventLogFixture : public ::testing::Test {
 protected:
  static EventUploader::Options FastUpload(std::string url = "") {
    return {.collectorUrl = std::move(url),
            .batchSize = 500,
            .firstRetrySeconds = 0.02,
            .mostRetrySeconds = 0.1,
            .connectTimeoutSeconds = 1,
            .totalTimeoutSeconds = 0.5};
  }

  EventLog& Launch(EventUploader::Options upload = FastUpload()) {
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineConfig{.dataDir = data.Path()});
    return engine_->Install(std::make_unique<EventLog>(*engine_, EventLog::Options{.folder = data.Path(), .upload = upload}));
  }
  Engine& TheEngine() { return *engine_; }
  EventLog& Log() { return engine_->Get<EventLog>(); }
  void Close() { engine_.reset(); }

  // Records `count` events, `perFrame` to a frame; the i-th has params {"i": i}.
  void RecordEvents(int count, int perFrame = 1, int first = 1) {
    for (int i = first; i < first + count; ++i) {
      Log().Record("GA", "addDesignEvent", "{\"i\":" + std::to_string(i) + "}");
      if ((i - first + 1) % perFrame == 0) engine_->Frame(1.0 / 60.0);
    }
    engine_->Frame(1.0 / 60.0);
  }

  // The log as a tool reads it.
  std::vector<EventRecord> OnDisk() {
    auto reader = MakeEventLogBackend(data.Path());
    if (!reader->Open(EventLogBackend::Mode::ReadOnly)) return {};
    return reader->ReadOldest(SIZE_MAX);
  }

  // Frames (with pauses for the worker) until `done`; false after ~10 s.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
      if (done()) return true;
      if (engine_) engine_->Frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  test_support::TempFolder data{"eventlog"};
  LogCapture log;

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::test
