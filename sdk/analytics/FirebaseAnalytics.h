#pragma once
#include <functional>

#include "sdk/analytics/AnalyticsAbstract.h"

namespace KV {

class EventParams;

// The app-analytics back-end: named events with named parameters. It stays silent for the whole
// run unless the service reported its dependencies usable when Init ran, and it drops any event
// name holding a ":" (those reach only the game-analytics back-end). The service is a stand-in:
// every call is written to the event log as backend "Firebase", call "logEvent", with the event's
// name and parameters (docs/analytics.md).
class FirebaseAnalytics : public AnalyticsAbstract {
 public:
  static constexpr const char* Backend = "Firebase";
  static constexpr const char* PurchaseEvent = "purchase";

  // `serviceReady` answers whether the service's dependency check found it usable (the ad glue
  // holds that flag); none means it never is.
  explicit FirebaseAnalytics(std::function<bool()> serviceReady = {});

  void Init() override;
  void OnEvent(const std::string& eventName) override;
  void OnEvent(const std::string& eventName, float value) override;
  void OnEvent(const std::string& eventName, const Values& values) override;
  void OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) override;
  void OnRecommendEvent(const std::string& eventName, const std::string& value) override;
  void OnBusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                       const std::string& receipt) override;
  Mode GetMode() const override { return Mode::Firebase; }

 private:
  bool Accepts(const std::string& eventName) const;
  void LogEvent(const std::string& name, const EventParams& params);

  std::function<bool()> serviceReady_;
};

}  // namespace KV
