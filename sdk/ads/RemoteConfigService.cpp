/*
 * Holds the operator's settings in memory, filled first from the copy kept on disk and then from
 * HTTP fetches. Each fetch ends in OnFetched, which either schedules the regular refresh or goes
 * through RetryLater for a growing wait; OnFrameEnd starts the next fetch when its time comes. A
 * fetched document that differs from the settings held replaces them, is written to disk and is
 * then announced to the listeners. At most one request is under way, marked by a non-zero
 * `request_`.
 */
#include "sdk/ads/RemoteConfigService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/JsonDepth.h"
#include "engine/http/Http.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/RemoteConfigDocument.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/KVSdkSettings.h"
#include "sdk/util/Utils.h"

namespace KV {
namespace {

constexpr const char* kTag = "[KV.RemoteConfig]";

// Without a settings record the URL stays empty, which turns loading and fetching off.
RemoteConfigService::Options OptionsFromSettings(engine::Engine& engine) {
  RemoteConfigService::Options options;
  if (const KVSdkSettings* settings = KVSdkSettings::Instance()) options.url = settings->remoteConfigUrl;
  options.cacheFile = engine::PlayerDataFolder(engine.Config()) + "/" + RemoteConfigService::CacheFileName;
  return options;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

RemoteConfigService::RemoteConfigService(engine::Engine& engine) : RemoteConfigService(engine, OptionsFromSettings(engine)) {}

// The back-off reads `options_`, not the moved-from parameter, so `options_` must stay declared
// before `backoff_` in the class.
RemoteConfigService::RemoteConfigService(engine::Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), backoff_(options_.firstRetrySeconds, options_.mostRetrySeconds) {
  if (options_.url.empty()) {
    KVLog::Info(kTag, "no remoteConfigUrl in the SDK settings: the remote settings hold nothing");
    return;
  }
  // The kept copy is loaded first so that the getters have settings to answer from while the first
  // fetch is under way.
  LoadKeptCopy();
  FetchNow();
}

RemoteConfigService::~RemoteConfigService() {
  // The request's callback captures `this`, so a request under way must not outlive the service.
  if (request_ != 0)
    if (auto* http = engine_.Find<engine::Http>()) http->Cancel(request_);
}

int RemoteConfigService::Count() const { return static_cast<int>(settings_.size()); }

std::string RemoteConfigService::GetString(std::string_view key) const {
  const std::string* value = settings_.Find(key);
  return value ? *value : std::string();
}

bool RemoteConfigService::GetBool(std::string_view key) const {
  std::string value = GetString(key);
  // The unsigned char parameter matters: std::tolower is undefined for negative char values other
  // than EOF.
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
  return value == "true" || value == "1";
}

float RemoteConfigService::GetFloat(std::string_view key) const {
  const std::string value = GetString(key);
  // strtof, not from_chars: the browser build's library has no floating-point from_chars. What
  // from_chars refuses and strtof would take (leading blanks or '+', hexadecimal) stays refused.
  const char first = value.empty() ? ' ' : value.front();
  // Empty text counts as a blank here and gives 0 before strtof is reached.
  if (first == '+' || std::isspace(static_cast<unsigned char>(first)) || value.find_first_of("xX") != std::string::npos)
    return 0.0f;
  char* end = nullptr;
  const float number = std::strtof(value.c_str(), &end);
  // The whole text must have been read: "1.5" gives 1.5, but "1.5s" stops at the "s" and gives 0.
  return end == value.c_str() + value.size() ? number : 0.0f;
}

void RemoteConfigService::AddUpdateListener(engine::Callback<> listener) {
  // Empty callbacks are dropped here because OnFetched calls the listeners without checking them.
  if (listener) listeners_.push_back(std::move(listener));
}

void RemoteConfigService::FetchNow() {
  if (options_.url.empty() || request_ != 0) return;
  // Clears the planned time so that OnFrameEnd has nothing due while this request runs; OnFetched
  // sets the next one on success and on failure.
  nextFetchAt_.reset();
  engine::HttpRequest request{.url = options_.url, .maxBytes = MaxDocumentBytes};
  request_ = engine_.Get<engine::Http>().Get(std::move(request),
                                             [this](const engine::HttpResponse& response) { OnFetched(response); });
}

void RemoteConfigService::OnFrameEnd() {
  if (nextFetchAt_ && Now() >= *nextFetchAt_) FetchNow();
}

double RemoteConfigService::Now() const { return engine_.GetClock().UnscaledTime(); }

void RemoteConfigService::OnFetched(const engine::HttpResponse& response) {
  // Cleared before anything else, on both outcomes; otherwise FetchNow would take the finished
  // request for one under way and never fetch again.
  request_ = 0;
  if (!response.ok) {
    RetryLater(response.error);
    return;
  }
  std::string why;
  std::optional<RemoteConfigDocument> doc = RemoteConfigDocument::FromJson(response.body, &why);
  if (!doc) {
    RetryLater("the document is " + why);
    return;
  }
  for (const std::string& problem : doc->problems) KVLog::Warning(kTag, problem);
  backoff_.Reset();
  nextFetchAt_ = Now() + options_.refreshSeconds;
  // An unchanged document still resets the back-off and plans the next refresh, but writes no file
  // and calls no listener.
  if (doc->entries == settings_) return;
  // The new settings are in place before the listeners run, so a listener that reads a key gets
  // the new value.
  settings_ = std::move(doc->entries);
  KeepCopy(response.body);
  KVLog::Info(kTag, fmt::format("fetched {} settings from {}", settings_.size(), options_.url));
  // A copy: a listener may add another, which hears the next update.
  const std::vector<engine::Callback<>> listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

void RemoteConfigService::RetryLater(const std::string& why) {
  const double wait = backoff_.NextDelay(engine_.GetRandom());
  nextFetchAt_ = Now() + wait;
  KVLog::Warning(kTag, fmt::format("fetching {} failed: {}; keeping the {} settings held, next try in {:.0f} s",
                                   options_.url, why, settings_.size(), wait));
}

// A missing file is the normal first start and returns silently. An unreadable file, broken JSON
// or a missing body ends as damaged, with the settings left empty for the coming fetch to fill.
void RemoteConfigService::LoadKeptCopy() {
  if (options_.cacheFile.empty() || !Utils::isFileExists(options_.cacheFile)) return;
  const std::optional<std::string> text = ReadFile(options_.cacheFile);
  std::optional<RemoteConfigDocument> doc;
  // The copy is a file in the data folder like any other: a tampered one counts as damaged.
  if (!engine::JsonDepth::Exceeds(text.value_or(""))) {
    try {
      const nlohmann::ordered_json kept = nlohmann::ordered_json::parse(text.value_or(""));
      if (kept.value("url", "") != options_.url) {
        KVLog::Info(kTag, "the kept copy of the remote settings came from another URL; not used");
        return;
      }
      // The body is kept as the text that was fetched, so it passes through the same reader and
      // the same depth check as a fresh answer.
      doc = RemoteConfigDocument::FromJson(kept.at("body").get<std::string>());
    } catch (const nlohmann::ordered_json::exception&) {
    }
  }
  if (!doc) {
    KVLog::Warning(kTag, fmt::format("the kept copy {} is damaged; starting without it", options_.cacheFile));
    return;
  }
  settings_ = std::move(doc->entries);
  KVLog::Info(kTag, fmt::format("starting from the kept copy: {} settings", settings_.size()));
}

void RemoteConfigService::KeepCopy(const std::string& body) const {
  if (options_.cacheFile.empty()) return;
  // Both pairs begin with a text, so the JSON library builds an object from the list, not an
  // array. The URL is stored for LoadKeptCopy to compare with the configured one.
  const nlohmann::ordered_json kept = {{"url", options_.url}, {"body", body}};
  Utils::CreateFile(options_.cacheFile, kept.dump());
}

}  // namespace KV
