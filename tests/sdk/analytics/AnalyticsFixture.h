/*
 * Support for the analytics tests: a back-end that turns each call into a line of text, and a
 * fixture that owns an engine and reads back the event log it writes. Tests compare either the
 * recorded calls or the rows on disk. The data folder outlives the engine, so launching again acts
 * as a restart of the same installation, with its preferences and log still there.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/eventlog/EventLog.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "tests/support/TempFolder.h"

namespace KV::test {

// A back-end that writes down every call it gets, one text each ("OnEvent(a,1.5)").
class CallRecorder : public AnalyticsAbstract {
 public:
  // Makes an absent level visible as null, where an empty text would show as nothing between the
  // commas.
  static std::string Level(const std::optional<std::string>& level) { return level ? *level : "null"; }
  void Init() override { calls.push_back("Init"); }
  void StartLevel(const std::string& a, const std::optional<std::string>& b) override {
    calls.push_back("StartLevel(" + a + "," + Level(b) + ")");
  }
  void FinishLevel(const std::string& a, const std::optional<std::string>& b, const std::string& s) override {
    calls.push_back("FinishLevel(" + a + "," + Level(b) + "," + s + ")");
  }
  void FinishLevel(const std::string& a, const std::optional<std::string>& b) override {
    calls.push_back("FinishLevel(" + a + "," + Level(b) + ")");
  }
  void FailLevel(const std::string& a, const std::optional<std::string>& b) override {
    calls.push_back("FailLevel(" + a + "," + Level(b) + ")");
  }
  void OnEvent(const std::string& e) override { calls.push_back("OnEvent(" + e + ")"); }
  // std::to_string writes six decimals, so 1.5 is recorded as 1.500000; expected texts must be
  // written that way.
  void OnEvent(const std::string& e, float v) override { calls.push_back("OnEvent(" + e + "," + std::to_string(v) + ")"); }
  void OnEvent(const std::string& e, const Values& values) override {
    std::string text = "OnEvent(" + e;
    // Adds the pairs in the order of the container, such as OnEvent(e,a=1,b=2). An empty container
    // would read just like the call without values.
    for (const auto& [k, v] : values) text += "," + k + "=" + v;
    calls.push_back(text + ")");
  }
  void OnResume() override { calls.push_back("OnResume"); }
  void OnPause() override { calls.push_back("OnPause"); }
  void OnAdEvent(const std::string& f, const std::string& a, const std::string& t) override {
    calls.push_back("OnAdEvent(" + f + "," + a + "," + t + ")");
  }
  void OnRecommendEvent(const std::string& e, const std::string& v) override {
    calls.push_back("OnRecommendEvent(" + e + "," + v + ")");
  }
  void OnBusinessEvent(const std::string& i, const std::string& c, int a, float p, const std::string& r) override {
    calls.push_back("OnBusinessEvent(" + i + "," + c + "," + std::to_string(a) + "," + std::to_string(p) + "," + r + ")");
  }
  void SetCustomDimension01(const std::string& s) override { calls.push_back("Dim01(" + s + ")"); }
  void SetCustomDimension02(const std::string& s) override { calls.push_back("Dim02(" + s + ")"); }
  void SetCustomDimension03(const std::string& s) override { calls.push_back("Dim03(" + s + ")"); }

  // Hands over the calls so far and leaves the list empty, so each check sees only what came after
  // the one before.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

// An engine with the shipped assets and a data folder of its own, kept across relaunches.
class AnalyticsFixture : public ::testing::Test {
 protected:
  AnalyticsFixture() { Launch(); }

  void Launch() {
    // The old engine has to be gone before the new one opens the same folder; assigning directly
    // would build the new one first.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.dataDir = data.Path()});
  }
  engine::Engine& Engine() { return *engine_; }
  AnalyticsManager& Manager() { return *AnalyticsManager::Instance(); }
  void Frame() { engine_->Frame(1.0 / 60.0); }

  // The committed event log as (backend, call, params).
  std::vector<std::string> LogRows() {
    // Runs a frame first, because calls are on disk only once their frame has ended.
    Frame();
    auto reader = engine::MakeEventLogBackend(data.Path());
    std::vector<std::string> rows;
    // A log that cannot be opened gives the same empty result as a log without rows.
    if (!reader->Open(engine::EventLogBackend::Mode::ReadOnly)) return rows;
    for (const auto& r : reader->ReadOldest(SIZE_MAX)) rows.push_back(r.backend + " " + r.call + " " + r.params);
    return rows;
  }

  // Declared before the engine, so the folder and the log capture exist when it starts and are
  // destroyed after it.
  test_support::TempFolder data{"analytics"};
  engine::LogCapture log;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace KV::test
