#include "sdk/promo/SelfAdAnalytics.h"

#include <algorithm>

#include "sdk/analytics/AnalyticsManager.h"

namespace KV {

void ReportRecommendClick(const std::string& eventName, const std::string& packageName) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (!analytics) return;
  // The services take the package name without its dots.
  std::string value = packageName;
  std::erase(value, '.');
  analytics->OnEvent(eventName, value);
}

}  // namespace KV
