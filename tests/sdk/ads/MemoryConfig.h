#pragma once
#include <map>
#include <string>
#include <utility>

#include "sdk/ads/AdSdk.h"
#include "sdk/ads/RemoteConfigProvider.h"

namespace KV::test {

// A configuration source held in memory: the entries a test writes, ready at once, in the
// source mode the SDK is set to.
class MemoryConfig : public RemoteConfigProvider {
 public:
  MemoryConfig() = default;
  explicit MemoryConfig(std::map<std::string, std::string> written) : entries(std::move(written)) {}

  std::map<std::string, std::string> entries;
  bool Ready() override { return true; }
  std::string GetValue(const std::string& key) override {
    auto it = entries.find(key);
    return it == entries.end() ? std::string() : it->second;
  }
  RemoteMode GetMode() const override { return AdSdk::REMOTECONFIG_MODE; }
};

}  // namespace KV::test
