/*
 * Answers whether a package is on the device, remembering the positive answers in a state that
 * belongs to the current engine. IsInstalled goes from the cheapest source to the dearest: the
 * app's own identifier, the remembered list, then the platform object. That object has to be put
 * into platformUtils() first, since MakePlatformUtils only creates it and does not store it.
 */
#include "sdk/promo/PackageInstalledUtils.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "sdk/util/KVAndroidPlatformUtils.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/KVSdkSettings.h"

namespace KV {
namespace {

struct InstalledState : engine::EngineService {
  InstalledState() = default;
  explicit InstalledState(engine::Engine&) {}
  std::vector<std::string> installed;
  std::shared_ptr<PlatformUtilsAbstract> platform;
};

InstalledState& State() {
  // Outside a running engine the answers come from a state of their own that nothing keeps.
  static thread_local InstalledState none;
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->Get<InstalledState>() : none;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// A reference to the live list: a name added through it counts as installed from then on.
std::vector<std::string>& PackageInstalledUtils::allInstalledPackages() { return State().installed; }

std::shared_ptr<PlatformUtilsAbstract>& PackageInstalledUtils::platformUtils() { return State().platform; }

bool PackageInstalledUtils::IsInstalled(const std::string& packageName) {
  engine::Engine* engine = engine::Engine::Current();
  if (engine && packageName == engine->Get<engine::Platform>().PackageIdentifier()) return true;
  InstalledState& state = State();
  if (Contains(state.installed, packageName)) {
    KVLog::Debug(KVLog::TAG, "Is Installed : " + packageName);
    return true;
  }
  // Without a platform object the answer is simply no. Only a yes is stored, so a package
  // installed during the run is noticed at the next call.
  if (state.platform && state.platform->IsPackageInstalled(packageName)) {
    state.installed.push_back(packageName);
    KVLog::Debug(KVLog::TAG, "Is Installed : " + packageName);
    return true;
  }
  KVLog::Debug(KVLog::TAG, "Not Installed : " + packageName);
  return false;
}

std::shared_ptr<PlatformUtilsAbstract> PackageInstalledUtils::MakePlatformUtils() {
  engine::Engine* engine = engine::Engine::Current();
  if (engine && engine->Get<engine::Platform>().IsAndroid()) return std::make_shared<KVAndroidPlatformUtils>();
  const KVSdkSettings* settings = KVSdkSettings::Instance();
  // The list is copied into the object, so later changes to the settings do not reach it. Without
  // settings it is empty.
  return std::make_shared<ListedPlatformUtils>(settings ? settings->installedPackages : std::vector<std::string>{});
}

bool ListedPlatformUtils::IsPackageInstalled(const std::string& packageName) {
  // An empty name is never installed, even if the list holds an empty entry.
  return !packageName.empty() && Contains(installed_, packageName);
}

}  // namespace KV
