#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/RetryBackoff.h"
#include "engine/runtime/EngineService.h"
#include "sdk/ads/AdConfigOpts.h"

namespace engine {
class Engine;
struct HttpResponse;
}  // namespace engine

namespace KV {

// The remote settings service: key/value settings that the operator hosts as one JSON object at
// the URL of the SDK settings record (`remoteConfigUrl`). It fetches the document at start, again
// every `refreshSeconds`, and after a failure with a growing wait; every fetch that changes the
// settings replaces them whole and tells the update listeners. The last good document is kept in
// the data folder, so a start without network has the settings of the last good fetch (a copy
// fetched from another URL is not used). Without a URL it holds nothing and fetches nothing.
//
// A document that is not JSON, or not an object, changes nothing: the settings held stay, with a
// warning. Everything runs on the main thread (fetches go through engine Http).
//
// Reached as engine.Get<RemoteConfigService>(); its operations are virtual so that a platform's
// own service can be installed in its place.
class RemoteConfigService : public engine::EngineService {
 public:
  static constexpr const char* CacheFileName = "remote-config.json";
  static constexpr std::size_t MaxDocumentBytes = 1u << 20;

  struct Options {
    std::string url{};        // empty: nothing is held or fetched
    std::string cacheFile{};  // the kept copy; empty: none
    double refreshSeconds = 3600;
    double firstRetrySeconds = 5;
    double mostRetrySeconds = 900;
  };

  // Options from the SDK settings record, the copy in the player's data folder.
  explicit RemoteConfigService(engine::Engine& engine);
  RemoteConfigService(engine::Engine& engine, Options options);
  ~RemoteConfigService() override;

  // The number of settings held.
  virtual int Count() const;
  // Empty text, false and 0 for a key that is not held. A bool is "true" (any case) or "1"; a
  // number is the whole text read as a decimal float.
  virtual std::string GetString(std::string_view key) const;
  virtual bool GetBool(std::string_view key) const;
  virtual float GetFloat(std::string_view key) const;
  // Runs on the main thread after every fetch that changed the settings.
  virtual void AddUpdateListener(engine::Callback<> listener);

  // Fetches now unless a fetch is under way (or there is no URL).
  void FetchNow();
  bool Fetching() const { return request_ != 0; }
  const Options& GetOptions() const { return options_; }

  void OnFrameEnd() override;

 private:
  void LoadKeptCopy();
  void KeepCopy(const std::string& body) const;
  void OnFetched(const engine::HttpResponse& response);
  void RetryLater(const std::string& why);
  double Now() const;

  engine::Engine& engine_;
  Options options_;
  AdConfigOpts settings_;
  std::vector<engine::Callback<>> listeners_;
  engine::RetryBackoff backoff_;
  std::uint64_t request_ = 0;
  std::optional<double> nextFetchAt_;
};

}  // namespace KV
