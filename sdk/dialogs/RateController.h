#pragma once
#include <string>
#include <string_view>

#include "sdk/prefs/KVPrefsKeys.h"
#include "sdk/util/Singleton.h"

namespace KV {

// Decides when the game asks for a store rating and what an answer does. The game asks after
// every game-over screen; the prompt shows on every "rate_pop"-th time (key of the ad
// configuration's "app_opts", 0 or less: never), counted across launches, until the player has
// answered once. Any answer, a dismissal included, ends the prompt for good; five stars also
// open the store page.
class RateController : public Singleton<RateController> {
 public:
  static constexpr const char* SaveKey = KVPrefsKeys::RateCtrlSaveDate;

  // The stored record (key "RateCtrlSaveDate", engine JSON form).
  struct RateCtrlSaveDate {
    int askedRateTime = 0;  // times the prompt was considered while not yet rated
    bool isRated = false;   // the player has answered

    template <class R, class V>
    static void Fields(R& r, V& v) {
      v.Field("askedRateTime", r.askedRateTime);
      v.Field("isRated", r.isRated);
    }
    bool Validate(std::string& why) const;
  };

  RateCtrlSaveDate saveData;

  // Whether to open the rating prompt now. Counts the question (and stores the count) unless
  // the player has answered; false while the ad configuration is not ready.
  bool IsShowRate();
  // The player's answer, `star` 0 (dismissed) to 5: marks the player as rated; five stars open
  // the store page.
  void Rate(int star, const std::string& iOSAppId);
  static bool IsRatePass(int star) { return star > 4; }
  void SetRated(bool isRated);
  bool rated() const { return saveData.isRated; }
  // Opens this app's store page for rating.
  void ShowRate(const std::string& appId);

  // The store page for rating on `platformName`: the App Store's review page for "iOS" (none
  // without an app id), else the Android store's page of `packageId` (the desktop and web
  // builds count as Android).
  static std::string StoreLink(std::string_view platformName, std::string_view packageId, std::string_view appId);
  // "rate_pop" of "app_opts" (0 when absent or not a number).
  static int RatePop();

 protected:
  void Awake() override;

 private:
  void Store();
};

}  // namespace KV
