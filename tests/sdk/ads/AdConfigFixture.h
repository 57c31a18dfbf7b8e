#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdSdk.h"
#include "tests/support/TempFolder.h"

namespace KV::test {

// An engine whose assets and data live in a folder of the test's own, so each test writes the
// "Text/default" (and settings) it needs. The remote mode goes back to its default afterwards.
class AdConfigFixture : public ::testing::Test {
 protected:
  AdConfigFixture() { AdSdk::REMOTECONFIG_MODE = RemoteMode::EngineSettings; }
  ~AdConfigFixture() override { AdSdk::REMOTECONFIG_MODE = RemoteMode::EngineSettings; }

  void WriteAsset(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(assets.Path()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // "Text/default" with a header line and one line per entry.
  void WriteDefault(const std::string& lines) { WriteAsset("Text/default.csv", "key,note,value\n" + lines); }

  engine::Engine& Engine() {
    if (!engine_) engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.assetRoot = assets.Path(), .dataDir = data.Path()});
    return *engine_;
  }
  // A second launch on the same data folder.
  void Relaunch() {
    engine_.reset();
    Engine();
  }
  AdConfig& Config() {
    Engine();
    return *AdConfig::Instance();
  }

  // Frames of 1/60 s until `done`, pausing for worker threads; false after ~10 s of wall time.
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
      if (done()) return true;
      Engine().Frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  test_support::TempFolder assets{"adconfig-assets"};
  test_support::TempFolder data{"adconfig-data"};
  engine::LogCapture log;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace KV::test
