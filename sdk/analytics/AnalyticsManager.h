#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsAbstract.h"
#include "sdk/analytics/GaCustomDimension.h"
#include "sdk/util/AdEvent.h"
#include "sdk/util/AdSdkError.h"
#include "sdk/util/Singleton.h"

namespace KV {

class AdUnit;

// The one entry point for analytics events. A report is written to the debug log and handed,
// unchanged, to every back-end in analyticsList, in order. Init installs the back-ends once;
// reports before it reach none. The manager also hears the ad scheduler's ad events and SDK
// errors on the message bus, and keeps the custom dimensions it is asked to across launches
// (stored at the next pause, key "KV_CustomDimension").
class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  static constexpr const char* Tag = "[KV.ANALYTICS]";
  static constexpr int GameTimeMore20m = 1200;
  static constexpr int GameTimeMore30m = 1800;
  static constexpr int GameTimeMore40m = 2400;
  static constexpr const char* PrefsKey_CustomDimension = "KV_CustomDimension";
  static constexpr const char* PrefsKey_IsTablet = "KV_IsTablet";
  static constexpr const char* MESSAGE_ANALYTICS_INIT = "MESSAGE_ANALYTICS_INIT";

  using Backends = std::vector<std::shared_ptr<AnalyticsAbstract>>;

  // Installs `items` (when any), initialises each back-end, replays the stored custom
  // dimensions, starts listening for ad events and SDK errors, sends the device class once per
  // installation, and broadcasts MESSAGE_ANALYTICS_INIT. A second call changes nothing.
  void Init(Backends items);

  void StartLevel(const std::string& level01);
  void StartLevel(const std::string& level01, const std::optional<std::string>& level02);
  void FailLevel(const std::string& level01);
  void FailLevel(const std::string& level01, const std::optional<std::string>& level02);
  // The back-ends hear the two-level form; the score goes to the log line only.
  void FinishLevel(const std::string& level01);
  void FinishLevel(const std::string& level01, int score);
  void FinishLevel(const std::string& level01, const std::optional<std::string>& level02);
  void FinishLevel(const std::string& level01, const std::optional<std::string>& level02, int score);

  void OnEvent(const std::string& eventName);
  void OnEvent(const std::string& eventName, float value);
  // A single value goes out as a one-entry map.
  void OnEvent(const std::string& eventName, const std::string& value);
  // An empty map is not forwarded.
  void OnEvent(const std::string& eventName, const AnalyticsAbstract::Values& values);
  // A cross-promotion tap; the package name goes without its dots (empty when absent).
  void OnAdRecommendEvent(const std::string& eventName, const std::optional<std::string>& packageName);
  void BusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                     const std::string& receipt);

  // Set the dimension on every back-end; with `save`, also remember it (kept at the next pause).
  void SetCustomDimension01(const std::string& tag, bool save);
  void SetCustomDimension02(const std::string& tag, bool save);
  void SetCustomDimension03(const std::string& tag, bool save);

  // Play-time milestones (20, 30, 40 minutes of running time), each once per run; for a host
  // that calls it now and then (this game does not).
  void LogGameTimeSpan();
  void OnResume();
  void OnPause();

  GaCustomDimension customDimension;
  bool saveCustomDimension = false;
  Backends analyticsList;
  bool isReady = false;
  bool logGameTimeMore20m = true;
  bool logGameTimeMore30m = true;
  bool logGameTimeMore40m = true;

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  void OnAdEvent(AdUnit* ad, AdEvent adEvent);
  void OnAdSdkErrorEvent(AdSdkError error);
  void LoadCustomDimensions();
  void SendDeviceClass();
  void SetCustomDimension(int number, const std::string& tag, bool save);
};

}  // namespace KV
