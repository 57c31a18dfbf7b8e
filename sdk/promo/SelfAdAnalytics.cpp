/*
 * Passes a tap on a promoted app on to the analytics manager; with no manager instance the tap
 * goes unreported.
 */
#include "sdk/promo/SelfAdAnalytics.h"

#include "sdk/analytics/AnalyticsManager.h"

namespace KV {

void ReportRecommendClick(const std::string& eventName, const std::string& packageName) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnAdRecommendEvent(eventName, packageName);
}

}  // namespace KV
