#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

namespace tess::test {

using test_support::TempFolder;

// A headless engine on a data folder of its own. Relaunch() ends the run and starts the next
// one on the same folder, as the player reopening the app.
class DataTest : public ::testing::Test {
 protected:
  DataTest() { Launch(); }

  void Launch(std::string assetRoot = TESS_ASSET_DIR) {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineConfig{.assetRoot = std::move(assetRoot), .dataDir = folder_.Path()});
  }
  void Relaunch() { Launch(); }

  engine::Engine& Engine() { return *engine_; }
  engine::PlayerPrefs& Prefs() { return engine_->Get<engine::PlayerPrefs>(); }
  std::string Stored(const char* key) { return Prefs().GetString(key); }
  void Store(const char* key, const std::string& text) {
    Prefs().SetString(key, text);
    Prefs().Save();
  }

  TempFolder folder_{"tess-data"};
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace tess::test
