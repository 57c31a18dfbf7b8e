#pragma once
#include "sdk/analytics/AnalyticsAbstract.h"

namespace KV {

// The game-analytics back-end: design events (an id, maybe a value), progression events (start,
// fail, complete with two level texts), business events and three custom dimensions. The service
// is a stand-in: every call is written to the event log as backend "GA" with the service call
// ("initialize", "addDesignEvent", "addProgressionEvent", "addBusinessEvent",
// "setCustomDimension01".."03") and its parameters (docs/analytics.md).
class GaAnalytics : public AnalyticsAbstract {
 public:
  static constexpr const char* Backend = "GA";

  void Init() override;
  void StartLevel(const std::string& level01, const std::optional<std::string>& level02) override;
  void FinishLevel(const std::string& level01, const std::optional<std::string>& level02,
                   const std::string& score) override;
  void FinishLevel(const std::string& level01, const std::optional<std::string>& level02) override;
  void FailLevel(const std::string& level01, const std::optional<std::string>& level02) override;
  void OnEvent(const std::string& eventName) override;
  void OnEvent(const std::string& eventName, float value) override;
  // The id is eventName followed by ":" and each non-empty value in map order, at most four.
  void OnEvent(const std::string& eventName, const Values& values) override;
  void OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) override;
  void OnRecommendEvent(const std::string& eventName, const std::string& value) override;
  void OnBusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                       const std::string& receipt) override;
  void SetCustomDimension01(const std::string& s) override;
  void SetCustomDimension02(const std::string& s) override;
  void SetCustomDimension03(const std::string& s) override;
  Mode GetMode() const override { return Mode::GA; }

  // The business event's amount in minor units: price x 100 in single precision, ties to even.
  static int MinorUnits(float price);

 private:
  void Progression(const char* status, const std::string& level01, const std::optional<std::string>& level02,
                   const std::string* score);
  void CustomDimension(const char* call, const std::string& s);
};

}  // namespace KV
