/*
 * Passes configuration lookups to the engine's remote settings service. Ready() stores whether the
 * service held settings at that moment, and the getters go by this stored answer: if a first fetch
 * arrives after Ready() gave false, they keep returning 0, false or empty text until Ready() is
 * called again.
 */
#include "sdk/ads/ServiceRemoteConfig.h"

#include <fmt/format.h>

#include "engine/runtime/Engine.h"
#include "sdk/ads/RemoteConfigService.h"
#include "sdk/util/KVLog.h"

namespace KV {

RemoteConfigService* ServiceRemoteConfig::Service() const {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? &engine->Get<RemoteConfigService>() : nullptr;
}

RemoteConfigService* ServiceRemoteConfig::Answering() const { return ready ? Service() : nullptr; }

void ServiceRemoteConfig::Init() {
  if (inited) return;
  RemoteConfigService* service = Service();
  // Without a current engine `inited` stays false, so a later Init can still subscribe.
  if (!service) return;
  inited = true;
  // The listener is held by the very service it points to.
  service->AddUpdateListener(
      [service] { KVLog::Debug(fmt::format("ServiceRemoteConfig OnUpdate count: {}", service->Count())); });
}

bool ServiceRemoteConfig::Ready() {
  RemoteConfigService* service = Service();
  ready = service && service->Count() > 0;
  return ready;
}

double ServiceRemoteConfig::DoubleValue(const std::string& key) {
  RemoteConfigService* service = Answering();
  // The service reads a float, so the widened value keeps float precision: "0.1" gives about
  // 0.100000001.
  const double value = service ? static_cast<double>(service->GetFloat(key)) : 0.0;
  KVLog::Debug(fmt::format("ServiceRemoteConfig DoubleValue key: {}, value: {}", key, value));
  return value;
}

bool ServiceRemoteConfig::BoolValue(const std::string& key) {
  RemoteConfigService* service = Answering();
  const bool value = service && service->GetBool(key);
  KVLog::Debug(fmt::format("ServiceRemoteConfig BoolValue key: {}, value: {}", key, value ? "True" : "False"));
  return value;
}

std::string ServiceRemoteConfig::StringValue(const std::string& key) {
  RemoteConfigService* service = Answering();
  std::string value = service ? service->GetString(key) : std::string();
  KVLog::Debug(fmt::format("ServiceRemoteConfig StringValue key: {}, value: {}", key, value));
  return value;
}

}  // namespace KV
