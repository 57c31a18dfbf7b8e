#pragma once
#include <string>

#include "sdk/analytics/AnalyticsManager.h"

namespace tess::reports {

// The game screen's analytics reports, through the SDK's one analytics manager.
inline void StartLevel(const std::string& level) {
  if (KV::AnalyticsManager* analytics = KV::AnalyticsManager::Instance()) analytics->StartLevel(level);
}

inline void FailLevel(const std::string& level) {
  if (KV::AnalyticsManager* analytics = KV::AnalyticsManager::Instance()) analytics->FailLevel(level);
}

inline void OnEvent(const std::string& name, const std::string& value) {
  if (KV::AnalyticsManager* analytics = KV::AnalyticsManager::Instance()) analytics->OnEvent(name, value);
}

}  // namespace tess::reports
