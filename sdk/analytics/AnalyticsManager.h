#pragma once
#include <optional>
#include <string>

#include "sdk/util/Singleton.h"

namespace KV {

// The one entry point for analytics events. This build has no back-ends yet: a report is
// written to the debug log and goes no further.
class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  static constexpr const char* Tag = "[KV.ANALYTICS]";

  void FinishLevel(const std::string& level01);
  void FinishLevel(const std::string& level01, int score);
  void FinishLevel(const std::string& level01, const std::optional<std::string>& level02);
  void FinishLevel(const std::string& level01, const std::optional<std::string>& level02, int score);
};

}  // namespace KV
