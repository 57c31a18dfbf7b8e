#pragma once
#include <string>

#include "sdk/ads/RemoteConfigProvider.h"

namespace KV {

class RemoteConfigService;

// The configuration from the remote settings service (RemoteConfigService): ready while the
// service holds at least one setting, asked afresh at every Ready().
class ServiceRemoteConfig : public RemoteConfigProvider {
 public:
  // The first call subscribes to the service's update notice (which only logs the count).
  void Init() override;
  bool Ready() override;
  std::string GetValue(const std::string& key) override { return StringValue(key); }
  RemoteMode GetMode() const override { return RemoteMode::EngineSettings; }
  double DoubleValue(const std::string& key) override;
  bool BoolValue(const std::string& key) override;
  std::string StringValue(const std::string& key) override;

  bool inited = false;
  bool ready = false;

 private:
  RemoteConfigService* Service() const;
  // The service to answer from: none while not ready, so nothing asks it then.
  RemoteConfigService* Answering() const;
};

}  // namespace KV
