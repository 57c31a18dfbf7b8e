/*
 * Translates analytics calls into GA service calls, each logged with its parameters as JSON. Level
 * methods all pass through Progression, and the map, ad and recommend events fold their parts into
 * one colon-joined id that ends in the single-name OnEvent. Unlike the Firebase back-end, these
 * methods don't look at isReady, so a call made before Init is logged as well.
 */
#include "sdk/analytics/GaAnalytics.h"

#include <cmath>

#include "sdk/analytics/EventParams.h"
#include "sdk/analytics/ServiceCallLog.h"
#include "sdk/util/KVLog.h"

namespace KV {

void GaAnalytics::Init() {
  LogServiceCall(Backend, "initialize", "{}");
  isReady = true;
}

void GaAnalytics::Progression(const char* status, const std::string& level01,
                              const std::optional<std::string>& level02, const std::string* score) {
  EventParams params;
  // An absent level02 is still written, as null, whereas a missing score leaves its key out
  // altogether.
  params.Text("status", status).Text("progression01", level01).Text("progression02", level02 ? &*level02 : nullptr);
  if (score) params.Text("score", *score);
  LogServiceCall(Backend, "addProgressionEvent", params.Json());
}

void GaAnalytics::StartLevel(const std::string& level01, const std::optional<std::string>& level02) {
  Progression("Start", level01, level02, nullptr);
}

void GaAnalytics::FinishLevel(const std::string& level01, const std::optional<std::string>& level02,
                              const std::string& score) {
  Progression("Complete", level01, level02, &score);
}

void GaAnalytics::FinishLevel(const std::string& level01, const std::optional<std::string>& level02) {
  Progression("Complete", level01, level02, nullptr);
}

void GaAnalytics::FailLevel(const std::string& level01, const std::optional<std::string>& level02) {
  Progression("Fail", level01, level02, nullptr);
}

void GaAnalytics::OnEvent(const std::string& eventName) {
  LogServiceCall(Backend, "addDesignEvent", EventParams().Text("eventId", eventName).Json());
}

void GaAnalytics::OnEvent(const std::string& eventName, float value) {
  LogServiceCall(Backend, "addDesignEvent", EventParams().Text("eventId", eventName).Number("value", value).Json());
}

// Only the values reach the id; their keys are dropped. Values "a", "", "b" under event "Buy" give
// "Buy:a:b", and with no usable value the id is just "Buy".
void GaAnalytics::OnEvent(const std::string& eventName, const Values& values) {
  std::string id = eventName;
  int appended = 0;
  for (const auto& [key, value] : values) {
    // Counting appended values rather than visited ones lets an empty value pass without using up
    // one of the four places.
    if (appended == 4) break;
    if (value.empty()) continue;
    id += ':';
    id += value;
    ++appended;
  }
  KVLog::Debug("GA OnEvent:" + id);
  OnEvent(id);
}

void GaAnalytics::OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) {
  OnEvent(adForm + ":" + adAction + ":" + adType);
}

void GaAnalytics::OnRecommendEvent(const std::string& eventName, const std::string& value) {
  OnEvent(eventName + ":" + value);
}

int GaAnalytics::MinorUnits(float price) {
  const float cents = price * 100.0f;
  // Rounding comes before the cast because a float product can land just under the whole number,
  // and the cast alone would cut it down. A price of 0.125 gives 12.5 and so 12 in the default
  // rounding mode; 0.375 gives 37.5 and so 38.
  return static_cast<int>(std::nearbyint(cents));
}

void GaAnalytics::OnBusinessEvent(const std::string& itemId, const std::string& currency, int /*amount*/, float price,
                                  const std::string& receipt) {
  // The quantity is ignored: "amount" here is the price in minor units, while Firebase logs the
  // quantity under that same key. The item id fills both itemType and itemId.
  EventParams params;
  params.Text("currency", currency)
      .Integer("amount", MinorUnits(price))
      .Text("itemType", itemId)
      .Text("itemId", itemId)
      .Text("cartType", "GooglePlay")
      .Text("receipt", receipt)
      .Text("signature", nullptr);
  LogServiceCall(Backend, "addBusinessEvent", params.Json());
}

void GaAnalytics::CustomDimension(const char* call, const std::string& s) {
  LogServiceCall(Backend, call, EventParams().Text("value", s).Json());
}

void GaAnalytics::SetCustomDimension01(const std::string& s) { CustomDimension("setCustomDimension01", s); }
void GaAnalytics::SetCustomDimension02(const std::string& s) { CustomDimension("setCustomDimension02", s); }
void GaAnalytics::SetCustomDimension03(const std::string& s) { CustomDimension("setCustomDimension03", s); }

}  // namespace KV
