#include "sdk/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include <utility>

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
  for (const auto& backend : analyticsList) backend->FinishLevel(level01, level02);
}

void AnalyticsManager::Init(std::vector<std::shared_ptr<AnalyticsAbstract>> items) {
  if (isReady) return;
  if (!items.empty()) analyticsList = std::move(items);
  for (const auto& backend : analyticsList) backend->Init();
  isReady = true;
}

void AnalyticsManager::OnEvent(const std::string& eventName) {
  KVLog::Debug(Tag, "OnEvent eventName : " + eventName);
  for (const auto& backend : analyticsList) backend->OnEvent(eventName);
}

void AnalyticsManager::OnEvent(const std::string& eventName, float value) {
  KVLog::Debug(Tag, "OnEvent eventName : " + eventName + " ,value : " + fmt::format("{}", value));
  for (const auto& backend : analyticsList) backend->OnEvent(eventName, value);
}

void AnalyticsManager::OnEvent(const std::string& eventName, const std::string& value) {
  OnEvent(eventName, AnalyticsAbstract::Values{{eventName, value}});
}

void AnalyticsManager::OnEvent(const std::string& eventName, const AnalyticsAbstract::Values& values) {
  if (values.empty()) {
    KVLog::Debug(Tag, "OnEvent values is empty, eventName: " + eventName);
    return;
  }
  KVLog::Debug(Tag, "OnEvent eventName : " + eventName);
  for (const auto& backend : analyticsList) backend->OnEvent(eventName, values);
}

}  // namespace KV
