/*
 * Loads the shipped configuration text into memory at Init and answers lookups from it. Until an
 * Init has succeeded, each lookup gives an empty text.
 */
#include "sdk/ads/DefaultConfig.h"

#include <fmt/format.h>

#include <optional>

#include "engine/runtime/Engine.h"
#include "sdk/ads/RemoteConfigDocument.h"
#include "sdk/util/KVLog.h"

namespace KV {

void DefaultConfig::Init() {
  engine::Engine* engine = engine::Engine::Current();
  const std::optional<std::string> text = engine ? engine->GetResources().LoadText(ResourcePath) : std::nullopt;
  if (!text) {
    KVLog::Error(fmt::format("DefaultConfig: the resource {} is missing; the local configuration stays empty",
                             ResourcePath));
    return;
  }
  RemoteConfigDocument doc = RemoteConfigDocument::FromText(*text);
  for (const std::string& problem : doc.problems) KVLog::Warning(problem);
  for (const auto& [key, value] : doc.entries) KVLog::Debug(fmt::format("DefaultConfig init key: {}, val: {}", key, value));
  // Replaces the held entries whole; `ready` follows because GetValue searches them only when it
  // is set.
  defaultParams = std::move(doc.entries);
  ready = true;
}

// A missing key and a key with an empty value both give an empty text, so callers cannot tell them
// apart.
std::string DefaultConfig::GetValue(const std::string& key) {
  const std::string* found = ready ? defaultParams.Find(key) : nullptr;
  std::string value = found ? *found : std::string();
  KVLog::Debug(fmt::format("DefaultConfig StringValue key: {}, value: {}", key, value));
  return value;
}

}  // namespace KV
