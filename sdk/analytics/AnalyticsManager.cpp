#include "sdk/analytics/AnalyticsManager.h"

#include "sdk/util/KVLog.h"

namespace KV {

void AnalyticsManager::FinishLevel(const std::string& level01) { FinishLevel(level01, std::nullopt, 0); }

void AnalyticsManager::FinishLevel(const std::string& level01, int score) {
  FinishLevel(level01, std::nullopt, score);
}

void AnalyticsManager::FinishLevel(const std::string& level01, const std::optional<std::string>& level02) {
  FinishLevel(level01, level02, 0);
}

void AnalyticsManager::FinishLevel(const std::string& level01, const std::optional<std::string>& level02,
                                   int score) {
  KVLog::Debug(Tag, "FinishLevel level01: " + level01 + " ,level02: " + level02.value_or("null") +
                        ",score: " + std::to_string(score));
}

}  // namespace KV
