// The browser build of the game: the page's canvas, the page's storage, the game's scene.
#include <emscripten/emscripten.h>

#include <chrono>
#include <memory>
#include <random>

#include "app/common/GameScene.h"
#include "app/web/WebShell.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace {

std::unique_ptr<engine::Engine> gEngine;
std::unique_ptr<app::WebShell> gShell;

// A new deal at every visit: the browser's entropy (crypto.getRandomValues) and the clock.
uint64_t FreshSeed() {
  std::random_device entropy;
  const uint64_t fromDevice = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
  const auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return fromDevice ^ (now * 0x9e3779b97f4a7c15ULL);
}

}  // namespace

// The page calls these: one frame (answers how long until the next one is needed), a new canvas size.
extern "C" EMSCRIPTEN_KEEPALIVE double tess_web_frame(double nowMs) { return gShell ? gShell->Frame(nowMs) : -1; }
extern "C" EMSCRIPTEN_KEEPALIVE void tess_web_resize(int width, int height) {
  if (gShell) gShell->Resize(width, height);
}

int main() {
  engine::EngineConfig config;
  config.assetRoot = "/assets";
  config.dataDir = "/player";
  config.seed = FreshSeed();
  gEngine = std::make_unique<engine::Engine>(config);
  gShell = std::make_unique<app::WebShell>(*gEngine);
  gShell->Open();
  app::LoadGameScene(*gEngine);
  engine::Log::Info("web: the game is loaded");
  // main returns; the page drives the frames from here on (tessarine-page.js).
  return 0;
}
