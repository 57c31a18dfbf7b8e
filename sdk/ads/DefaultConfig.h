#pragma once
#include <string>

#include "sdk/ads/AdConfigOpts.h"
#include "sdk/ads/RemoteConfigProvider.h"

namespace KV {

// The configuration shipped with the app: the text resource "Text/default" (the text form of
// RemoteConfigDocument). Without the resource it stays not ready.
class DefaultConfig : public RemoteConfigProvider {
 public:
  static constexpr const char* ResourcePath = "Text/default";

  void Init() override;
  bool Ready() override { return ready; }
  std::string GetValue(const std::string& key) override;
  RemoteMode GetMode() const override { return RemoteMode::Local; }

  AdConfigOpts defaultParams;
  bool ready = false;
};

}  // namespace KV
