#pragma once
#include <cstdint>
#include <string_view>

namespace KV {

// What an ad unit reports to the scheduler, which broadcasts each one on "MESSAGE_ADSDK_EVENT"
// with the unit (see AdUnit.h). Reached as AdBase::AdEvent in the ad library; it lives here, below
// it, because analytics hears these events and must not include the ad library. The numbers are
// fixed: analytics maps them.
enum class AdEvent : int32_t {
  banner_request = 0,
  banner_loaded = 1,
  banner_failed = 2,
  banner_click = 3,
  banner_show = 4,
  interstitial_request = 5,
  interstitial_loaded = 6,
  interstitial_failed = 7,
  interstitial_opened = 8,
  interstitial_click = 9,
  interstitial_closed = 10,
  interstitial_show_success = 11,
  interstitial_show_failed = 12,
  rewardvideo_request = 13,
  rewardvideo_loaded = 14,
  rewardvideo_failed = 15,
  rewardvideo_click = 16,
  rewardvideo_opened = 17,
  rewardvideo_finished = 18,
  rewardvideo_closed = 19,
  rectangle_request = 20,
  rectangle_loaded = 21,
  rectangle_failed = 22,
  medation_inited = 23,
};

// The names of the ad scheduler's broadcasts, for listeners below the ad library (AdSdk carries
// them under the same names): every ad unit event (AdUnit*, AdEvent) and an SDK error (AdSdkError).
struct AdMessages {
  static constexpr const char* MESSAGE_ADSDK_EVENT = "MESSAGE_ADSDK_EVENT";
  static constexpr const char* MESSAGE_ADSDK_ERROR_EVENT = "MESSAGE_ADSDK_ERROR_EVENT";
};

// The enumeration name ("banner_show"); "unknown" for a value outside it.
constexpr std::string_view AdEventName(AdEvent event) {
  constexpr std::string_view names[] = {
      "banner_request",       "banner_loaded",         "banner_failed",           "banner_click",
      "banner_show",          "interstitial_request",  "interstitial_loaded",     "interstitial_failed",
      "interstitial_opened",  "interstitial_click",    "interstitial_closed",     "interstitial_show_success",
      "interstitial_show_failed", "rewardvideo_request", "rewardvideo_loaded",    "rewardvideo_failed",
      "rewardvideo_click",    "rewardvideo_opened",    "rewardvideo_finished",    "rewardvideo_closed",
      "rectangle_request",    "rectangle_loaded",      "rectangle_failed",        "medation_inited"};
  const auto index = static_cast<int32_t>(event);
  return index >= 0 && index < 24 ? names[index] : "unknown";
}

}  // namespace KV
