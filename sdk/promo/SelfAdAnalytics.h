#pragma once
#include <string>

namespace KV {

// A tap on a promoted app, reported to analytics under `eventName` ("AD_RECOMMEND_ICON",
// "AD_RECOMMEND_INTERSTITIAL", "AD_RECOMMEND_QUIT") with the app's package name.
void ReportRecommendClick(const std::string& eventName, const std::string& packageName);

}  // namespace KV
