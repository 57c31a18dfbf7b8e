#pragma once
#include <string>

#include "sdk/util/RemoteMode.h"

namespace KV {

// A source of the ad configuration document: entries by key, each a text. AdConfig is the only
// caller. The base is a source that is never ready and holds nothing.
class RemoteConfigProvider {
 public:
  virtual ~RemoteConfigProvider() = default;

  virtual void Init() {}
  virtual bool Ready() { return false; }
  virtual std::string GetValue(const std::string& /*key*/) { return {}; }
  virtual RemoteMode GetMode() const { return RemoteMode::Undefine; }
  virtual double DoubleValue(const std::string& /*key*/) { return 0; }
  virtual bool BoolValue(const std::string& /*key*/) { return false; }
  virtual std::string StringValue(const std::string& /*key*/) { return {}; }
};

}  // namespace KV
