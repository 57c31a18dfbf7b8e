#pragma once
#include <string>

namespace KV {

// The app's Android helper class "kv.sdk.tools.Utils" (isTabletDevice, isPackageInstalled,
// openGooglePlayAppDetail, each taking the activity first). The engine has no Android bridge:
// it runs on the desktop, headless and on the web, where, as on every platform but Android,
// the class is never looked up, the two tests answer false and the store call does nothing.
// The store call's analytics report ("OpenGooglePlayAppDetail", 1 or 0) belongs with the
// Android call, so it is not made here either.
class KVAndroidUtils {
 public:
  static bool IsTabletDevice();
  static bool IsPackageInstalled(const std::string& packageName);
  static void OpenGooglePlayAppDetail(const std::string& packageName);
};

}  // namespace KV
