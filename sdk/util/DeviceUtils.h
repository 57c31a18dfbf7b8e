/*
 * Passes the tablet question on to KVAndroidUtils and keeps no state.
 */
#pragma once
#include "sdk/util/KVAndroidUtils.h"

namespace KV {

class DeviceUtils {
 public:
  static bool IsTablet() { return KVAndroidUtils::IsTabletDevice(); }
};

}  // namespace KV
