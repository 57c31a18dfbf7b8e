#pragma once
#include <string>

#include "engine/base/Log.h"
#include "sdk/analytics/AnalyticsManager.h"

namespace tess::reports {

// The game screen's analytics reports. Level starts and failures go out once the analytics
// manager offers them; until then they stay in the debug log the screen writes anyway.
template <class A = KV::AnalyticsManager>
void StartLevel(const std::string& level) {
  A* analytics = A::Instance();
  if constexpr (requires(A& a) { a.StartLevel(level); }) {
    if (analytics) analytics->StartLevel(level);
  }
}

template <class A = KV::AnalyticsManager>
void FailLevel(const std::string& level) {
  A* analytics = A::Instance();
  if constexpr (requires(A& a) { a.FailLevel(level); }) {
    if (analytics) analytics->FailLevel(level);
  }
}

inline void OnEvent(const std::string& name, const std::string& value) {
  if (KV::AnalyticsManager* analytics = KV::AnalyticsManager::Instance()) analytics->OnEvent(name, value);
}

}  // namespace tess::reports
