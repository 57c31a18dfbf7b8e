#pragma once
#include <algorithm>
#include <memory>

#include "sdk/analytics/AnalyticsManager.h"

namespace tess::testing {

// Adds `recorder` to the analytics back-ends the game's start-up gave the manager, so a test
// hears every event the real ones hear; before the start-up has, it becomes the first back-end
// (the manager takes its back-ends once).
inline void TapAnalytics(const std::shared_ptr<KV::AnalyticsAbstract>& recorder) {
  KV::AnalyticsManager* manager = KV::AnalyticsManager::Instance();
  if (!manager) return;
  if (manager->isReady) manager->analyticsList.push_back(recorder);
  else manager->Init({recorder});
}

inline void UntapAnalytics(const std::shared_ptr<KV::AnalyticsAbstract>& recorder) {
  KV::AnalyticsManager* manager = KV::AnalyticsManager::Instance();
  if (!manager) return;
  auto& list = manager->analyticsList;
  list.erase(std::remove(list.begin(), list.end(), recorder), list.end());
}

}  // namespace tess::testing
