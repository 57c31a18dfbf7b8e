/*
 * Keeps one small record in saveData, read in Awake and written back by Store whenever a question
 * is counted or the answer flag is set. IsShowRate advances the counter and tests it against the
 * configured interval. Rate sets the flag that stops this counting, and may then open the link
 * that StoreLink builds. Awake has to run first, or the next write would replace the stored record
 * with default values.
 */
#include "sdk/dialogs/RateController.h"

#include <limits>
#include <string>

#include "engine/platform/Platform.h"
#include "sdk/dialogs/PromptConfig.h"
#include "sdk/prefs/KVPlayerPrefs.h"
#include "sdk/util/KVLog.h"

namespace KV {

namespace {
constexpr const char* kAppStoreHost = "itunes.apple.com";
}  // namespace

bool RateController::RateCtrlSaveDate::Validate(std::string& why) const {
  if (askedRateTime >= 0) return true;
  why = "askedRateTime " + std::to_string(askedRateTime) + " is negative";
  return false;
}

void RateController::Awake() {
  // A new record is not stored until something changes; an unreadable one was logged by the
  // loader and starts the count again.
  saveData = KVPlayerPrefs::Load<RateCtrlSaveDate>(SaveKey).value_or(RateCtrlSaveDate{});
}

bool RateController::IsShowRate() {
  if (saveData.isRated) {
    KVLog::Info("RateController not allow to rate or already rated!");
    return false;
  }
  // The count stops at the top instead of wrapping round into negative numbers.
  if (saveData.askedRateTime < std::numeric_limits<int>::max()) ++saveData.askedRateTime;
  // Stored before the configuration is looked at, so a question asked while it is not ready still
  // counts toward the interval.
  Store();
  const PromptConfig* config = PromptConfig::Instance();
  if (!config || !config->Ready()) return false;
  const int n = RatePop();
  // The test for n > 0 comes first because a remainder by zero is undefined. With n = 3 the counts
  // 1 and 2 give false, 3 gives true, and so does 6.
  return n > 0 && saveData.askedRateTime % n == 0;
}

int RateController::RatePop() {
  const PromptConfig* config = PromptConfig::Instance();
  return config ? config->OptInt("app_opts", "rate_pop", 0) : 0;
}

void RateController::Rate(int star, const std::string& iOSAppId) {
  // The answer is stored before the store page opens, so it holds even if the player never returns
  // to the running game.
  SetRated(true);
  if (star >= 5) ShowRate(iOSAppId);
  KVLog::Info("RateController Rate star = " + std::to_string(star) + " , appId : " + iOSAppId);
}

void RateController::SetRated(bool isRated) {
  saveData.isRated = isRated;
  Store();
}

void RateController::ShowRate(const std::string& appId) {
  engine::Platform& platform = GetEngine().Get<engine::Platform>();
  const std::string link = StoreLink(platform.PlatformName(), platform.PackageIdentifier(), appId);
  if (!link.empty()) platform.OpenURL(link);
}

std::string RateController::StoreLink(std::string_view platformName, std::string_view packageId,
                                      std::string_view appId) {
  if (platformName == "iOS") {
    if (appId.empty()) return {};
    return "itms-apps://" + std::string(kAppStoreHost) + "/cn/app/id" + std::string(appId) +
           "?mt=8&action=write-review";
  }
  if (packageId.empty()) return {};
  return "market://details?id=" + std::string(packageId);
}

void RateController::Store() { KVPlayerPrefs::Save(SaveKey, saveData); }

}  // namespace KV
