#pragma once
#include <string>

namespace KV {

// What the cross-promotion code asks of the platform.
class PlatformUtilsAbstract {
 public:
  virtual ~PlatformUtilsAbstract() = default;
  virtual bool IsPackageInstalled(const std::string& packageName) = 0;
};

}  // namespace KV
