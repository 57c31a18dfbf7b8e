/*
 * Turns analytics calls into "logEvent" entries through LogServiceCall. Init decides once whether
 * the back-end is ready, and every event method checks that before it builds parameters. The plain
 * event methods also filter names through Accepts, while ad, recommend and business events check
 * readiness alone.
 */
#include "sdk/analytics/FirebaseAnalytics.h"

#include "sdk/analytics/EventParams.h"
#include "sdk/analytics/ServiceCallLog.h"

namespace KV {

FirebaseAnalytics::FirebaseAnalytics(std::function<bool()> serviceReady) : serviceReady_(std::move(serviceReady)) {}

// An empty function gives false instead of being called, which would throw.
void FirebaseAnalytics::Init() { isReady = serviceReady_ && serviceReady_(); }

bool FirebaseAnalytics::Accepts(const std::string& eventName) const {
  return isReady && eventName.find(':') == std::string::npos;
}

void FirebaseAnalytics::LogEvent(const std::string& name, const EventParams& params) {
  // The event's own parameters sit one level down, as {"name":...,"params":{...}}.
  LogServiceCall(Backend, "logEvent", EventParams().Text("name", name).Object("params", params).Json());
}

void FirebaseAnalytics::OnEvent(const std::string& eventName) {
  if (Accepts(eventName)) LogEvent(eventName, EventParams());
}

void FirebaseAnalytics::OnEvent(const std::string& eventName, float value) {
  // The value has no name of its own, so the event name serves as its key too.
  if (Accepts(eventName)) LogEvent(eventName, EventParams().Number(eventName, static_cast<double>(value)));
}

void FirebaseAnalytics::OnEvent(const std::string& eventName, const Values& values) {
  if (!Accepts(eventName)) return;
  EventParams params;
  for (const auto& [key, value] : values) params.Text(key, value);
  LogEvent(eventName, params);
}

void FirebaseAnalytics::OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) {
  // The action is the key and the type its value: form "ADBanner" with action "Click" logs
  // {"Click": adType}.
  if (isReady) LogEvent(adForm, EventParams().Text(adAction, adType));
}

void FirebaseAnalytics::OnRecommendEvent(const std::string& eventName, const std::string& value) {
  if (isReady) LogEvent(eventName, EventParams().Text(eventName, value));
}

void FirebaseAnalytics::OnBusinessEvent(const std::string& itemId, const std::string& currency, int amount,
                                        float price, const std::string& /*receipt*/) {
  if (!isReady) return;
  EventParams params;
  // Empty texts are left out, but amount and price are written even when zero.
  if (!itemId.empty()) params.Text("itemId", itemId);
  if (!currency.empty()) params.Text("currency", currency);
  params.Integer("amount", amount).Number("price", static_cast<double>(price));
  LogEvent(PurchaseEvent, params);
}

}  // namespace KV
