/*
 * Gives fixed answers to the device questions; the store call only checks its argument and logs an
 * error when the package name is empty.
 */
#include "sdk/util/KVAndroidUtils.h"

#include "sdk/util/KVLog.h"

namespace KV {

bool KVAndroidUtils::IsTabletDevice() { return false; }

bool KVAndroidUtils::IsPackageInstalled(const std::string& /*packageName*/) { return false; }

void KVAndroidUtils::OpenGooglePlayAppDetail(const std::string& packageName) {
  if (packageName.empty()) {
    KVLog::Error("OpenGooglePlayAppDetail error! packageName IsNullOrEmpty!");
    return;
  }
}

}  // namespace KV
