/*
 * Passes the game's analytics calls on to each back-end in `analyticsList`, in list order. Init
 * readies the back-ends, replays the stored custom dimensions to them, and subscribes to the ad
 * SDK's messages, which then arrive as OnAdEvent and OnAdSdkErrorEvent. Custom dimension tags
 * collect in `customDimension` and are stored when the game pauses. The event calls do not check
 * `isReady`, so a call made before Init goes to whatever the list holds then.
 */
#include "sdk/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/eventlog/EventLog.h"
#include "sdk/analytics/EventDefine.h"
#include "sdk/prefs/KVPlayerPrefs.h"
#include "sdk/util/AdUnit.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/KVSdkSettings.h"
#include "sdk/util/Messenger.h"
#include "sdk/util/Utils.h"

namespace KV {
namespace {

struct AdReport {
  const char* form;
  const char* action;
};

// The ad form and action of each AdEvent, by its value; none for events that are not reported.
std::optional<AdReport> ReportOf(AdEvent event) {
  using E = EventDefine;
  // Banners report their show event with the same open action that the other two forms use for
  // opened. An AdEvent added without a case here falls to the default and is not reported.
  switch (event) {
    case AdEvent::banner_request: return AdReport{E::ADBanner, E::AdActionRequest};
    case AdEvent::banner_loaded: return AdReport{E::ADBanner, E::AdActionLoaded};
    case AdEvent::banner_failed: return AdReport{E::ADBanner, E::AdActionFail};
    case AdEvent::banner_click: return AdReport{E::ADBanner, E::AdActionClick};
    case AdEvent::banner_show: return AdReport{E::ADBanner, E::AdActionOpen};
    case AdEvent::interstitial_request: return AdReport{E::ADInterstitial, E::AdActionRequest};
    case AdEvent::interstitial_loaded: return AdReport{E::ADInterstitial, E::AdActionLoaded};
    case AdEvent::interstitial_failed: return AdReport{E::ADInterstitial, E::AdActionFail};
    case AdEvent::interstitial_opened: return AdReport{E::ADInterstitial, E::AdActionOpen};
    case AdEvent::interstitial_click: return AdReport{E::ADInterstitial, E::AdActionClick};
    case AdEvent::rewardvideo_request: return AdReport{E::ADRewardVideo, E::AdActionRequest};
    case AdEvent::rewardvideo_loaded: return AdReport{E::ADRewardVideo, E::AdActionLoaded};
    case AdEvent::rewardvideo_failed: return AdReport{E::ADRewardVideo, E::AdActionFail};
    case AdEvent::rewardvideo_click: return AdReport{E::ADRewardVideo, E::AdActionClick};
    case AdEvent::rewardvideo_opened: return AdReport{E::ADRewardVideo, E::AdActionOpen};
    case AdEvent::rewardvideo_finished: return AdReport{E::ADRewardVideo, E::AdActionFinished};
    default: return std::nullopt;
  }
}

// Keeps the order of first arrival: adding "a" to a, b leaves the list as it is.
void AddOnce(std::vector<std::string>& list, const std::string& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// A second call returns at once, which keeps the message listeners from being added twice and each
// ad event from being reported twice. An empty `items` leaves the back-ends already in the list.
void AnalyticsManager::Init(Backends items) {
  if (isReady) return;
  if (!items.empty()) analyticsList = std::move(items);
  // The collector comes with the SDK settings; the log itself works without one.
  if (const KVSdkSettings* settings = KVSdkSettings::Instance(); settings && !settings->analyticsCollectorUrl.empty())
    GetEngine().Get<engine::EventLog>().SetCollector(settings->analyticsCollectorUrl);
  // Must come before the custom dimensions and the device class, since both already call the
  // back-ends.
  for (const auto& backend : analyticsList) backend->Init();
  LoadCustomDimensions();
  // Through Instance: the bus outlives the manager, and a broadcast from another component's
  // teardown must find none rather than this one gone.
  Messenger::AddListener<AdUnit*, AdEvent>(AdMessages::MESSAGE_ADSDK_EVENT, [](AdUnit* ad, AdEvent event) {
    if (AnalyticsManager* manager = Instance()) manager->OnAdEvent(ad, event);
  });
  Messenger::AddListener<AdSdkError>(AdMessages::MESSAGE_ADSDK_ERROR_EVENT, [](AdSdkError error) {
    if (AnalyticsManager* manager = Instance()) manager->OnAdSdkErrorEvent(error);
  });
  SendDeviceClass();
  // Set before the broadcast, so whoever hears the message finds the manager ready.
  isReady = true;
  Messenger::Broadcast(MESSAGE_ANALYTICS_INIT);
}

void AnalyticsManager::LoadCustomDimensions() {
  // Stored lists replace the ones in memory whole; without a stored record those in memory are
  // replayed instead.
  if (std::optional<GaCustomDimension> stored = KVPlayerPrefs::Load<GaCustomDimension>(PrefsKey_CustomDimension))
    customDimension = std::move(*stored);
  // Copies: replaying must not walk a list that a save would change (it does not, save is off).
  const GaCustomDimension replay = customDimension;
  // Each stored tag is sent again in its saved order, so for a list a, b the back-ends hear b
  // last. Passing false keeps a replay from marking the lists for writing.
  for (const std::string& value : replay.customDimension01) SetCustomDimension01(value, false);
  for (const std::string& value : replay.customDimension02) SetCustomDimension02(value, false);
  for (const std::string& value : replay.customDimension03) SetCustomDimension03(value, false);
}

// Sends the device class once per stored preferences. The flag means "already sent", not "is a
// tablet": it becomes true on a phone as well.
void AnalyticsManager::SendDeviceClass() {
  if (KVPlayerPrefs::GetBool(PrefsKey_IsTablet)) return;
  OnEvent(Utils::IsTabletDevice() ? "Tablet" : "Phone");
  KVPlayerPrefs::SaveBool(PrefsKey_IsTablet, true);
}

void AnalyticsManager::StartLevel(const std::string& level01) { StartLevel(level01, std::nullopt); }

// The shorter form ends here too. Back-ends receive `level02` as it came, so they can tell an
// absent one from an empty one, although the debug line prints both as nothing.
void AnalyticsManager::StartLevel(const std::string& level01, const std::optional<std::string>& level02) {
  KVLog::Debug(Tag, "StartLevel level01: " + level01 + " ,level02: " + level02.value_or(""));
  for (const auto& backend : analyticsList) backend->StartLevel(level01, level02);
}

void AnalyticsManager::FailLevel(const std::string& level01) { FailLevel(level01, std::nullopt); }

void AnalyticsManager::FailLevel(const std::string& level01, const std::optional<std::string>& level02) {
  KVLog::Debug(Tag, "FailLevel level01: " + level01 + " ,level02: " + level02.value_or(""));
  for (const auto& backend : analyticsList) backend->FailLevel(level01, level02);
}

void AnalyticsManager::FinishLevel(const std::string& level01) { FinishLevel(level01, std::nullopt, 0); }

void AnalyticsManager::FinishLevel(const std::string& level01, int score) { FinishLevel(level01, std::nullopt, score); }

void AnalyticsManager::FinishLevel(const std::string& level01, const std::optional<std::string>& level02) {
  FinishLevel(level01, level02, 0);
}

void AnalyticsManager::FinishLevel(const std::string& level01, const std::optional<std::string>& level02,
                                   int score) {
  KVLog::Debug(Tag, "FinishLevel level01: " + level01 + " ,level02: " + level02.value_or("") +
                        ",score: " + std::to_string(score));
  for (const auto& backend : analyticsList) backend->FinishLevel(level01, level02);
}

void AnalyticsManager::BusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                                     const std::string& receipt) {
  KVLog::Debug(Tag, fmt::format("BusinessEvent itemId:{},amount:{},currency:{},receipt:{}", itemId, amount, currency,
                                receipt));
  for (const auto& backend : analyticsList) backend->OnBusinessEvent(itemId, currency, amount, price, receipt);
}

void AnalyticsManager::OnEvent(const std::string& eventName) {
  KVLog::Debug(Tag, "OnEvent eventName : " + eventName);
  for (const auto& backend : analyticsList) backend->OnEvent(eventName);
}

void AnalyticsManager::OnEvent(const std::string& eventName, float value) {
  KVLog::Debug(Tag, fmt::format("OnEvent eventName : {} ,value : {}", eventName, value));
  for (const auto& backend : analyticsList) backend->OnEvent(eventName, value);
}

void AnalyticsManager::OnEvent(const std::string& eventName, const std::string& value) {
  // The event name doubles as the key of the single entry: OnEvent("shop", "gold") sends shop with
  // {shop: gold}.
  OnEvent(eventName, AnalyticsAbstract::Values{{eventName, value}});
}

void AnalyticsManager::OnEvent(const std::string& eventName, const AnalyticsAbstract::Values& values) {
  // An event with no values is dropped here and reaches no back-end; the overload without values
  // is the one for plain events.
  if (values.empty()) {
    KVLog::Debug(Tag, "OnEvent values is empty, eventName: " + eventName);
    return;
  }
  KVLog::Debug(Tag, "OnEvent eventName : " + eventName);
  for (const auto& backend : analyticsList) backend->OnEvent(eventName, values);
}

void AnalyticsManager::OnAdRecommendEvent(const std::string& eventName, const std::optional<std::string>& packageName) {
  std::string value = packageName.value_or("");
  // Takes the dots out of the package name, so "a.b.c" is sent as "abc". An absent name is still
  // reported, as an empty text.
  std::erase(value, '.');
  for (const auto& backend : analyticsList) backend->OnRecommendEvent(eventName, value);
}

void AnalyticsManager::SetCustomDimension01(const std::string& tag, bool save) { SetCustomDimension(1, tag, save); }
void AnalyticsManager::SetCustomDimension02(const std::string& tag, bool save) { SetCustomDimension(2, tag, save); }
void AnalyticsManager::SetCustomDimension03(const std::string& tag, bool save) { SetCustomDimension(3, tag, save); }

// Shared by the three public setters, which pass 1, 2 or 3; any other number would be treated as
// 3. The back-ends hear every call, even for a tag already in the list. Saving only adds the tag
// to the list in memory and sets the flag that makes OnPause write it.
void AnalyticsManager::SetCustomDimension(int number, const std::string& tag, bool save) {
  KVLog::Debug(fmt::format("SetCustomDimension0{} tag: {}", number, tag));
  for (const auto& backend : analyticsList) {
    if (number == 1) backend->SetCustomDimension01(tag);
    else if (number == 2) backend->SetCustomDimension02(tag);
    else backend->SetCustomDimension03(tag);
  }
  if (!save) return;
  saveCustomDimension = true;
  AddOnce(number == 1   ? customDimension.customDimension01
          : number == 2 ? customDimension.customDimension02
                        : customDimension.customDimension03,
          tag);
}

// Reports each play-time milestone once. Before Init it returns with the flags untouched, so a
// milestone reached early is sent by the first call after Init.
void AnalyticsManager::LogGameTimeSpan() {
  if (!isReady) return;
  // Whole seconds, cut off: with a threshold of 1200, 1199.9 counts as 1199 and does not yet
  // qualify.
  const auto seconds = static_cast<int64_t>(GetEngine().GetClock().UnscaledTime());
  const struct {
    // A reference to the manager's own flag, so clearing it in the loop lasts beyond this call.
    // With a copy, the event would go out again at every later call.
    bool& pending;
    int threshold;
    const char* name;
  } milestones[] = {{logGameTimeMore20m, GameTimeMore20m, "GameTimeMore20Min"},
                    {logGameTimeMore30m, GameTimeMore30m, "GameTimeMore30Min"},
                    {logGameTimeMore40m, GameTimeMore40m, "GameTimeMore40Min"}};
  for (const auto& milestone : milestones) {
    // Each milestone is tested by itself, so one call after a long gap can send several, in the
    // order of the table.
    if (!milestone.pending || seconds < milestone.threshold) continue;
    OnEvent(milestone.name);
    milestone.pending = false;
  }
}

void AnalyticsManager::OnResume() {
  for (const auto& backend : analyticsList) backend->OnResume();
}

void AnalyticsManager::OnPause() {
  for (const auto& backend : analyticsList) backend->OnPause();
  // Writes the lists only if a tag was set with saving on. The flag is not cleared here, so later
  // pauses write them again.
  if (saveCustomDimension) KVPlayerPrefs::Save(PrefsKey_CustomDimension, customDimension);
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (paused) OnPause();
  else OnResume();
}

void AnalyticsManager::OnAdEvent(AdUnit* ad, AdEvent adEvent) {
  KVLog::Debug(fmt::format("OnAdEvent : {}", AdEventName(adEvent)));
  const std::optional<AdReport> report = ReportOf(adEvent);
  // Events without a report stop here, after the debug line and before any back-end.
  if (!report) return;
  // The message may carry no ad unit; the event is then still reported, with an empty type.
  const std::string type = ad ? ad->ToString() : std::string();
  KVLog::Debug(fmt::format("OnAdEvent adForm: {},adAction:{},adType:{}", report->form, report->action, type));
  for (const auto& backend : analyticsList) backend->OnAdEvent(report->form, report->action, type);
}

void AnalyticsManager::OnAdSdkErrorEvent(AdSdkError error) {
  // An error with no event key, or an empty one, sends nothing.
  if (std::optional<std::string> name = EventDefine::SdkErrorEventKey(error); name && !name->empty()) OnEvent(*name);
}

}  // namespace KV
