#pragma once

namespace KV {

// The SDK's keys in the preference store. The game's own keys are in data/player/DataKeys.h; together
// they are every key the app reads or writes.
struct KVPrefsKeys {
  // Analytics manager.
  static constexpr const char* IsTablet = "KV_IsTablet";                     // bool
  static constexpr const char* CustomDimension = "KV_CustomDimension";       // engine JSON record
  // Retention tracker (reserved by the SDK; this game never creates it).
  static constexpr const char* LastGameComplete = "LastGameComplete";        // int
  static constexpr const char* First_Game_Start = "First_Game_Start";        // bool
  static constexpr const char* FirstGameLogin = "FirstGameLogin";            // Unix seconds, text
  static constexpr const char* GameCompleteMarkers[] = {
      "First_Game_Complete", "Game_Complete_2",  "Game_Complete_3",  "Game_Complete_5",
      "Game_Complete_10",    "Game_Complete_15", "Game_Complete_20", "Game_Complete_30"};
  static constexpr const char* DayLoginMarkers[] = {
      "day2_login", "day3_login",  "day4_login",  "day5_login",  "day6_login",
      "day7_login", "day14_login", "day30_login", "day60_login", "day90_login"};
  // Consent and age gate.
  static constexpr const char* AgeGateAge = "Prefs_AgeGate_Age";             // int, written raw
  static constexpr const char* GDPRConfirm = "GDPRConfirm";                  // engine JSON record
  // Rating prompt.
  static constexpr const char* RateCtrlSaveDate = "RateCtrlSaveDate";        // engine JSON record
};

}  // namespace KV
