/*
 * Holds the event names as compile-time constants, so that senders share one spelling.
 * KVGameAnalytics also uses the retention names as player-prefs keys that mark an event as sent;
 * if one of those strings changes, its event can go out again for players who already had it. The
 * error names are only parts, which SdkErrorEventKey completes.
 */
#pragma once
#include <optional>
#include <string>

#include "sdk/util/AdSdkError.h"

namespace KV {

// The SDK's event vocabulary (the names it sends).
struct EventDefine {
  // Ad forms and actions.
  static constexpr const char* ADBanner = "ADBanner";
  static constexpr const char* ADInterstitial = "ADInterstitial";
  static constexpr const char* ADRewardVideo = "ADRewardVideo";
  // As adAction, the text becomes the middle part of the colon-joined GA id and the parameter name
  // in Firebase.
  static constexpr const char* AdActionRequest = "Request";
  static constexpr const char* AdActionLoaded = "Loaded";
  static constexpr const char* AdActionOpen = "Open";
  static constexpr const char* AdActionFail = "Fail";
  static constexpr const char* AdActionFinished = "Finished";
  static constexpr const char* AdActionClick = "Click";
  // Cross-promotion taps.
  static constexpr const char* AD_RECOMMEND_QUIT = "AD_RECOMMEND_QUIT";
  static constexpr const char* AD_RECOMMEND_ICON = "AD_RECOMMEND_ICON";
  static constexpr const char* AD_RECOMMEND_INTERSTITIAL = "AD_RECOMMEND_INTERSTITIAL";
  // SDK errors, inside "SdkError:{0}".
  static constexpr const char* SdkError_Remoteconfig_Fetch = "Remoteconfig_Fetch";
  // Sent as "SdkError:ShowInti_Nofill"; the colon in it makes FirebaseAnalytics drop the event.
  static constexpr const char* SdkError_ShowInti_Nofill = "ShowInti_Nofill";
  static constexpr const char* SdkError_ShowRewardVideo_Nofill = "ShowRewardVideo_Nofill";
  // Retention (KVGameAnalytics).
  static constexpr const char* First_Game_Start = "First_Game_Start";
  static constexpr const char* First_Game_Complete = "First_Game_Complete";
  static constexpr const char* Game_Complete_2 = "Game_Complete_2";
  static constexpr const char* Game_Complete_3 = "Game_Complete_3";
  // From five completions on, the name is also stored as custom dimension 01.
  static constexpr const char* Game_Complete_5 = "Game_Complete_5";
  static constexpr const char* Game_Complete_10 = "Game_Complete_10";
  static constexpr const char* Game_Complete_15 = "Game_Complete_15";
  static constexpr const char* Game_Complete_20 = "Game_Complete_20";
  static constexpr const char* Game_Complete_30 = "Game_Complete_30";
  // The first start counts as day 1, so one whole day later is "day2_login".
  static constexpr const char* Game_Day_2 = "day2_login";
  static constexpr const char* Game_Day_3 = "day3_login";
  static constexpr const char* Game_Day_4 = "day4_login";
  static constexpr const char* Game_Day_5 = "day5_login";
  static constexpr const char* Game_Day_6 = "day6_login";
  // From here a name covers a span: this one stands for 6 to 12 whole days after the first start.
  static constexpr const char* Game_Day_7 = "day7_login";
  static constexpr const char* Game_Day_14 = "day14_login";
  static constexpr const char* Game_Day_30 = "day30_login";
  static constexpr const char* Game_Day_60 = "day60_login";
  static constexpr const char* Game_Day_90 = "day90_login";

  // "SdkError:" and the error's name; none for an error without one.
  static std::optional<std::string> SdkErrorEventKey(AdSdkError error);
};

}  // namespace KV
