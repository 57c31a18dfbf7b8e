/*
 * Lets code that holds a PlatformUtilsAbstract reach the static package check in KVAndroidUtils
 * through a virtual call.
 */
#pragma once
#include <string>

#include "sdk/util/KVAndroidUtils.h"
#include "sdk/util/PlatformUtilsAbstract.h"

namespace KV {

class KVAndroidPlatformUtils : public PlatformUtilsAbstract {
 public:
  bool IsPackageInstalled(const std::string& packageName) override {
    return KVAndroidUtils::IsPackageInstalled(packageName);
  }
};

}  // namespace KV
