#pragma once
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/http/Http.h"
#include "engine/runtime/Engine.h"
#include "sdk/promo/AssetDownloader.h"
#include "sdk/promo/SelfAd.h"
#include "tests/engine/http/TestHttpServer.h"
#include "tests/sdk/promo/TestPictures.h"
#include "tests/support/TempFolder.h"

namespace KV::test {

// A headless engine on a data folder of its own and a real HTTP server on 127.0.0.1 that counts
// the requests of every path it serves. `Relaunch()` is the next start of the app on the same
// folder (the cache survives, the server's counts are cleared).
class PromoTest : public ::testing::Test {
 protected:
  static constexpr const char* kConf = "/remote_config/conf/normal.conf";
  static constexpr const char* kIcon = "/remote_config/icon/";
  static constexpr const char* kPic = "/remote_config/pic/";

  PromoTest() { Launch(); }
  ~PromoTest() override { e.reset(); }

  void Launch() {
    e = std::make_unique<engine::Engine>(engine::EngineConfig{.dataDir = folder.Path()});
    e->MakeCurrent();
    Downloader().requestTimeoutSeconds = 5;
  }
  void Relaunch() {
    e.reset();
    for (auto& [path, hits] : hits_) *hits = 0;
    Launch();
  }

  AssetDownloader& Downloader() { return *AssetDownloader::Instance(); }
  SelfAd& Promo() { return *SelfAd::Instance(); }
  void InitPromo() { Promo().Init(server.Url(kConf), server.Url(kIcon), server.Url(kPic)); }

  // Serves `answer` (a whole HTTP answer) at `path`, counting the requests.
  void ServeRaw(const std::string& path, std::function<void(engine::test::TestHttpServer::Connection&)> answer) {
    auto counter = hits_.emplace(path, std::make_shared<std::atomic<int>>(0)).first->second;
    server.Route(path, [counter, answer](engine::test::TestHttpServer::Connection& c) {
      ++*counter;
      answer(c);
    });
  }
  void Serve(const std::string& path, const std::string& body, int status = 200) {
    ServeRaw(path, [body, status](auto& c) { c.send(engine::test::TestHttpServer::Answer(status, "Status", body)); });
  }
  int Hits(const std::string& path) const {
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second->load();
  }
  std::string Url(const std::string& path) const { return server.Url(path); }

  // Frames of one fixed step each, pausing between them for the HTTP worker, until `done`;
  // bounded so that a lost completion fails the test instead of hanging it.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      e->Frame(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  bool Idle() { return !Downloader().isRunning && Downloader().taskList.empty() && !e->Get<engine::Http>().Busy(); }
  // Until every request has been answered and the document routine (one entry per fixed step)
  // has had time to reach its end.
  bool Settle() {
    const bool idle = StepUntil([this] { return Idle(); });
    for (int i = 0; i < 150; ++i) e->Frame(0.02);
    return idle && StepUntil([this] { return Idle(); });
  }

  // The cache's files in the data folder and any temporary file a download left there (the
  // preference store, should the engine open one, is not counted).
  std::vector<std::string> FilesInData() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      const bool digest = name.size() == 32 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
      if (digest || name.find(".part") != std::string::npos) names.push_back(name);
    }
    return names;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A port on 127.0.0.1 where nothing listens.
  static int ClosedPort() { return engine::test::TestHttpServer::ClosedPort(); }

  test_support::TempFolder folder{"kv-promo"};
  engine::test::TestHttpServer server;
  std::map<std::string, std::shared_ptr<std::atomic<int>>> hits_;
  std::unique_ptr<engine::Engine> e;
};

}  // namespace KV::test
