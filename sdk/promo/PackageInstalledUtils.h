#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/util/PlatformUtilsAbstract.h"

namespace KV {

// Keeps apps the player already has out of the cross-promotion offer. The state lives in the
// current engine (allInstalledPackages and platformUtils are the engine's), so every run starts
// with none found installed.
class PackageInstalledUtils {
 public:
  // This app's own package is always installed; a package found installed once stays so for the
  // run; otherwise the platform is asked (a negative answer is not remembered).
  static bool IsInstalled(const std::string& packageName);

  static std::vector<std::string>& allInstalledPackages();
  static std::shared_ptr<PlatformUtilsAbstract>& platformUtils();
  // The platform's question: the Android bridge on Android, elsewhere the settings record's list
  // of packages that count as installed (none unless an operator names some).
  static std::shared_ptr<PlatformUtilsAbstract> MakePlatformUtils();
};

// Off Android: the packages a list names count as installed, nothing else does.
class ListedPlatformUtils : public PlatformUtilsAbstract {
 public:
  explicit ListedPlatformUtils(std::vector<std::string> installed) : installed_(std::move(installed)) {}
  bool IsPackageInstalled(const std::string& packageName) override;

 private:
  std::vector<std::string> installed_;
};

}  // namespace KV
