#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsAbstract.h"
#include "sdk/util/Singleton.h"

namespace KV {

// The one entry point for analytics events. A report is written to the debug log and handed to
// every back-end in analyticsList; this build installs none, so reports end in the log.
class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  static constexpr const char* Tag = "[KV.ANALYTICS]";

  void FinishLevel(const std::string& level01);
  void FinishLevel(const std::string& level01, int score);
  void FinishLevel(const std::string& level01, const std::optional<std::string>& level02);
  void FinishLevel(const std::string& level01, const std::optional<std::string>& level02, int score);

  // Installs the back-ends (replacing the list when `items` holds any) and initialises them; a
  // second call changes nothing.
  void Init(std::vector<std::shared_ptr<AnalyticsAbstract>> items);
  bool isReady = false;
  std::vector<std::shared_ptr<AnalyticsAbstract>> analyticsList;

  void OnEvent(const std::string& eventName);
  void OnEvent(const std::string& eventName, float value);
  // A single value goes out as a one-entry map.
  void OnEvent(const std::string& eventName, const std::string& value);
  void OnEvent(const std::string& eventName, const AnalyticsAbstract::Values& values);
};

}  // namespace KV
