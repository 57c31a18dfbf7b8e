/*
 * Runs the start-up, the request policy and the event handling of the ad networks. Init starts
 * ConfigWait, which polls until the configuration is ready, chooses a mode and hands over to
 * StartNetworks; that fills adList one provider per frame. Requests then go out per ad kind,
 * either to all adapters at once or along a priority list, with a KindRules table telling the
 * shared code which members to use. Adapters report through OnAdEvent, and a frame later
 * EventRoutine broadcasts the event and shows a banner, pays a reward or starts a retry. Adapters
 * are owned by adList, and the routines hold plain pointers to them across waits.
 */
#include "sdk/ads/AdScheduler.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdUtils.h"
#include "sdk/util/AdSdkError.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/Messenger.h"

namespace KV {

// The request rules of one ad kind, so banners, interstitials and videos share one procedure.
struct AdScheduler::KindRules {
  AdBase::AdEvent failed;
  // Disengaged means not built yet; StartReqOneByOne fills it once.
  std::optional<std::vector<std::string>> AdScheduler::*list;
  // Higher goes first; 0 or less keeps the adapter out of one-by-one requests.
  int32_t AdBase::*priority;
  // The adapter's failure count, already raised when a failure event is handled and back at 0
  // after a load.
  int32_t AdBase::*retry;
  bool (AdConfig::*oneByOne)() const;
  bool AdConfig::*switchOn;
  void (AdBase::*startReq)();
  const char* startText;
  const char* errorText;
  const char* nextText;
  const char* retryText;
};

namespace {

using Event = AdBase::AdEvent;

// Configuration polls before the scheduler reports that the configuration is late.
constexpr int kConfigPollsBeforeError = 100;
// With 100 polls the late-configuration error comes after about 20 seconds (100 x 0.2).
constexpr double kConfigPollSeconds = 0.2;

// Decodes in a single pass: "a%3Fb" becomes "a?b" (3 x 16 + 15 = 63), while "%2541" becomes "%41"
// and is not decoded again. An incomplete or non-hex escape is copied as it stands, and so is '+'.
std::string PercentUnescape(const std::string& text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// The three tables are filled by position, so their entries must follow the field order of
// KindRules. The last four are all plain text, and the compiler would not notice two of them
// swapped.
const AdScheduler::KindRules kBannerRules{Event::banner_failed, &AdScheduler::bannerReqList, &AdBase::priorityBanner,
                                          &AdBase::bannerRetry, &AdConfig::IsBannerReqOneByOne, &AdConfig::showBanner,
                                          &AdBase::StartReqBanner, "RequestBanner OneByOne Start : ",
                                          "RequestBanner OneByOne Error! ad is null", "NextReqBanner OneByOne : ",
                                          "Retry ReqBanner : "};
const AdScheduler::KindRules kIntiRules{Event::interstitial_failed, &AdScheduler::intiReqList,
                                        &AdBase::priorityInterstitial, &AdBase::interstitialRetry,
                                        &AdConfig::IsIntiReqOneByOne, &AdConfig::showInterstitial,
                                        &AdBase::StartReqInterstitial, "ReqInti OneByOne Start : ",
                                        "ReqInti OneByOne Error! ad is null", "NextReqInti OneByOne : ",
                                        "Retry ReqInti : "};
const AdScheduler::KindRules kVideoRules{Event::rewardvideo_failed, &AdScheduler::videoReqList, &AdBase::priorityVideo,
                                         &AdBase::rewardVideoRetry, &AdConfig::IsVideoReqOneByOne,
                                         &AdConfig::showRewardedVideo, &AdBase::StartReqRewardedVideo,
                                         "RequestVideo OneByOne Start : ", "RequestVideo OneByOne Error! ad is null",
                                         "NextReqVideo OneByOne : ", "Retry ReqVideo : "};

namespace {

// Null for any event other than the three failures; EventRoutine dereferences the result only
// under those three cases.
const AdScheduler::KindRules* RulesFor(Event failed) {
  if (failed == Event::banner_failed) return &kBannerRules;
  if (failed == Event::interstitial_failed) return &kIntiRules;
  if (failed == Event::rewardvideo_failed) return &kVideoRules;
  return nullptr;
}
}  // namespace

AdScheduler* AdScheduler::Find() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  return static_cast<AdScheduler*>(engine->Singleton(typeid(AdScheduler)).instance);
}

void AdScheduler::Awake() {
  // A stream of its own from the engine's seed: ad choices never move the game's draws.
  random_.Seed(GetEngine().Config().seed ^ 0x5c4ed01e5eedULL);
}

void AdScheduler::DebugLog(std::string_view text) const { KVLog::Debug(AdSdk::Tag, "[2094] " + std::string(text)); }

// Overwrites the previous decision, so just the latest call is kept, stamped with engine time.
void AdScheduler::Decide(std::string call, std::string outcome) {
  lastDecision_ = {true, std::move(call), std::move(outcome), GetEngine().GetClock().Time()};
}

// ---------------------------------------------------------------------------------------------
// Start-up

void AdScheduler::Init(engine::SceneObject* go, CreateAdItem item) {
  canvasGo = go;
  createAdItemCallback = std::move(item);
  // A repeated call still replaces the canvas and the factory and moves the existing adapters to
  // the new parent, but does not start a second configuration wait.
  if (isInited) {
    DebugLog("AdSdk Already init ads!");
    for (auto& [key, ad] : adList) ad->ChangeParent(go);
    return;
  }
  isInited = true;
  pauseDT = Now();
  StartRoutine(ConfigWait());
}

engine::Routine AdScheduler::ConfigWait() {
  int counter = 0;
  while (true) {
    const AdConfig* config = AdConfig::Instance();
    if (config && config->ready) break;
    co_await engine::WaitSeconds(kConfigPollSeconds);
    // Testing for equality reports the error once, while the polling goes on, so a configuration
    // that arrives later still starts the ads.
    if (++counter == kConfigPollsBeforeError)
      Messenger::Broadcast<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::fetch_remoteconfig_error);
  }
  const AdConfig& config = *AdConfig::Instance();
  // Runs before the version check, so a skipped version still gets its redirect. Skipping leaves
  // adList empty and isAdInited false.
  ForcedRedirect(config);
  const std::string version = GetEngine().Get<engine::Platform>().AppVersion();
  if (config.skip_version == version) {
    DebugLog("Application.version: " + version + ", con version: " + config.skip_version);
    co_return;
  }
  // Tested before mediation, so a child user gets the child mode even when mediation is open.
  if (IsChildUser()) {
    DebugLog("DoInitAdsForChild!");
    StartRoutine(StartNetworks(Mode::Child));
  } else if (config.IsMediationOpen()) {
    DebugLog("DoInitMediationAds!");
    StartRoutine(StartNetworks(Mode::Mediation));
  } else {
    DebugLog("DoInitAds!");
    StartRoutine(StartNetworks(Mode::Normal));
  }
}

void AdScheduler::ForcedRedirect(const AdConfig& config) {
  if (config.force_redirect != 1 || config.redirect_url.empty()) return;
  const std::string address = PercentUnescape(config.redirect_url);
  // The address may come percent-escaped; its "id" is read from whichever form is a URL.
  std::string packageId = AdUtils::GetUrlParameter(config.redirect_url, "id");
  if (packageId.empty()) packageId = AdUtils::GetUrlParameter(address, "id");
  // Without a host callback or a package id the app counts as not installed, and the address is
  // opened.
  const bool installed = isPackageInstalledCallback && !packageId.empty() && isPackageInstalledCallback(packageId);
  if (installed) return;
  // The platform's opener takes only web and store links, so a configured address can never
  // start anything else; start-up goes on whatever it answers.
  GetEngine().Get<engine::Platform>().OpenURL(address);
}

engine::Routine AdScheduler::StartNetworks(Mode mode) {
  if (!createAdItemCallback) {
    KVLog::Error(AdSdk::Tag, "createAdItem is null, init ads error!");
    co_return;
  }
  const AdConfig* config = AdConfig::Instance();
  // A copy, because the loop suspends every frame and must not depend on the configuration's own
  // list staying unchanged.
  const std::vector<std::string> keys = mode == Mode::Mediation ? config->mediation_providers : config->providers;
  for (const std::string& key : keys) {
    // Child mode takes these two provider keys alone; the other keys still use up their frame.
    const bool wanted = mode != Mode::Child || key == "admob" || key == "admob2";
    std::unique_ptr<AdBase> ad = wanted && createAdItemCallback ? createAdItemCallback(key) : nullptr;
    if (ad) {
      if (mode == Mode::Normal && key == "own") {
        ParseRecommendOpt();
        selfAdWrapper = ad.get();
        showSelfAd = true;
      }
      // Normal mode leaves out adapters that report themselves as mediation classes; the other two
      // modes keep whatever the factory returns.
      if (mode != Mode::Normal || !ad->IsMediationClass()) {
        ad->SetBannerPosition(AdSdk::BANNER_POSITION);
        // Init runs before the adapter is in adList. An event reported from inside it is still
        // handled in order, since EventRoutine waits a frame and the adapter is added below
        // without a suspension in between.
        ad->Init(canvasGo, [this](AdBase* from, AdBase::AdEvent e) { OnAdEvent(from, e); });
        const std::string name = ad->ToString();
        // The list owns the adapter through a unique_ptr, so growing the vector moves the pointer
        // and not the adapter, and raw AdBase pointers held elsewhere stay valid.
        adList.emplace_back(key, std::move(ad));
        if (mode == Mode::Mediation) DebugLog("DoInitMediationAds mediation adList : " + name);
      }
    }
    co_await engine::NextFrame();
  }
  isAdInited = true;
  // In mediation mode the requests wait for the medation_inited event, which calls StartReqAds
  // from EventRoutine.
  if (mode != Mode::Mediation) StartReqAds();
}

// ---------------------------------------------------------------------------------------------
// Requests

void AdScheduler::StartReqAds() {
  const AdConfig* config = AdConfig::Instance();
  if (!config) return;
  for (const KindRules* rules : {&kBannerRules, &kIntiRules, &kVideoRules}) {
    if ((config->*rules->oneByOne)()) {
      StartReqOneByOne(*rules);
    } else {
      for (auto& [key, ad] : adList) ((*ad).*rules->startReq)();
    }
  }
}

void AdScheduler::StartReqBannerOneByOne() { StartReqOneByOne(kBannerRules); }
void AdScheduler::StartReqIntiOneByOne() { StartReqOneByOne(kIntiRules); }
void AdScheduler::StartReqVideoOneByOne() { StartReqOneByOne(kVideoRules); }

// Builds the kind's order on the first call and then requests just the first network in it;
// RetryRoutine moves on from there after a failure. Later calls reuse the list, even an empty one,
// and start from its front again.
void AdScheduler::StartReqOneByOne(const KindRules& rules) {
  std::optional<std::vector<std::string>>& list = this->*rules.list;
  if (!list) {
    list.emplace();
    std::vector<AdBase*> ordered;
    for (auto& [key, ad] : adList) {
      if ((*ad).*rules.priority <= 0) continue;
      // An adapter that cannot take part in the sequence is requested at once, and this happens
      // only while the list is being built.
      if (ad->IsSupportReqOneByOne()) ordered.push_back(ad.get());
      else ((*ad).*rules.startReq)();
    }
    // The stable sort keeps configuration order among equals: A 5, B 0, C 8, D 5 gives C, A, D,
    // with B already left out.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const AdBase* a, const AdBase* b) { return a->*rules.priority > b->*rules.priority; });
    for (const AdBase* ad : ordered) list->push_back(ad->ToString());
  }
  const AdConfig* config = AdConfig::Instance();
  if (!config || !(config->*rules.switchOn)) return;
  if (AdBase* first = GetNextReqAd(list, nullptr)) {
    ((*first).*rules.startReq)();
    DebugLog(rules.startText + first->ToString());
  } else {
    DebugLog(rules.errorText);
  }
}

// Walks the list as a ring. With C, A, D: no current ad gives C, C gives A, and D wraps round to
// C. An ad that is not in the list also gives C, and a list of one gives the same ad again. The
// result is null for an unbuilt or empty list, or when no adapter has the name.
AdBase* AdScheduler::GetNextReqAd(const std::optional<std::vector<std::string>>& list, const AdBase* currentAd) const {
  if (!list || list->empty()) return nullptr;
  if (!currentAd) return FindAd(list->front());
  auto it = std::find(list->begin(), list->end(), currentAd->ToString());
  if (it == list->end() || ++it == list->end()) return FindAd(list->front());
  return FindAd(*it);
}

// Compares ToString, not the provider key, since the request lists store those names and the two
// can differ. With equal names the first adapter wins.
AdBase* AdScheduler::FindAd(const std::string& name) const {
  for (const auto& [key, ad] : adList)
    if (ad->ToString() == name) return ad.get();
  return nullptr;
}

// Chooses who is asked after a failure: the next in the list in one-by-one mode, otherwise the
// same adapter while its retries last. `rules` may be a reference across the wait because it
// refers to one of the constant tables above.
engine::Routine AdScheduler::RetryRoutine(AdBase* failed, const KindRules& rules) {
  const AdConfig* config = AdConfig::Instance();
  AdBase* next = nullptr;
  std::string text;
  // This branch does not ask CanRetryReq, so the sequence keeps going round, one wait per failure.
  if (config && (config->*rules.oneByOne)() && failed->IsSupportReqOneByOne()) {
    next = GetNextReqAd(this->*rules.list, failed);
    // With retry_times 2, failures 1 and 2 pass 0 and 1 and are retried, while failure 3 passes 2
    // and ends the retries.
    text = rules.nextText;
  } else if (failed->CanRetryReq(failed->*rules.retry - 1)) {
    // The adapter has already counted this failure; retry_times is the number of retries after
    // a first attempt, so it is the failures before this one that must stay below it.
    next = failed;
    text = rules.retryText;
  }
  if (!next) co_return;
  DebugLog(text + next->ToString());
  // The wait is that of the network about to be asked, not of the one that failed.
  co_await engine::WaitSeconds(next->GetRetryInterval());
  // A load of the same network that succeeded meanwhile (another request) has set its count
  // back to 0: the retry is stale, and a new request now would replace the ad it loaded, also
  // one on screen, whose reward would then never come.
  if (next == failed && failed->*rules.retry == 0) {
    DebugLog("retry no longer needed, loaded meanwhile: " + next->ToString());
    co_return;
  }
  ((*next).*rules.startReq)();
}

// ---------------------------------------------------------------------------------------------
// Events

void AdScheduler::OnAdEvent(AdBase* ad, AdBase::AdEvent adEvent) { StartRoutine(EventRoutine(ad, adEvent)); }

engine::Routine AdScheduler::EventRoutine(AdBase* ad, AdBase::AdEvent adEvent) {
  // The frame's wait lets the adapter's own callback return before listeners or new requests call
  // into it again.
  co_await engine::NextFrame();
  // Listeners hear of the event before the scheduler acts on it, so a failure is announced before
  // its retry begins and a finished video before its reward.
  Messenger::Broadcast<AdUnit*, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, ad, adEvent);
  switch (adEvent) {
    case Event::banner_loaded: ShowBanner(); break;
    case Event::banner_failed:
    case Event::interstitial_failed:
    case Event::rewardvideo_failed: StartRoutine(RetryRoutine(ad, *RulesFor(adEvent))); break;
    case Event::rewardvideo_finished:
      FinishVideo();
      // A full-screen ad has ended, so a banner is tried again if none is current.
      if (!currentBanner) ShowBanner();
      break;
    case Event::interstitial_closed:
      if (!currentBanner) ShowBanner();
      break;
    case Event::medation_inited: StartReqAds(); break;
    default: break;
  }
}

void AdScheduler::FinishVideo() {
  if (rewardedVideoFinishCallback) {
    // The callback is taken out and the field cleared before the call, so each reward is paid
    // once. If the callback starts another video, the new callback it stores is not wiped
    // afterwards.
    engine::Callback<> pay = std::move(rewardedVideoFinishCallback);
    rewardedVideoFinishCallback = nullptr;
    pay();
  } else {
    // With no callback waiting, the completion goes out on the message bus instead.
    Messenger::Broadcast<>(AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE);
  }
}

void AdScheduler::DelayCallback(float delay, engine::Callback<> callback) {
  StartRoutine(DelayRoutine(delay, std::move(callback)));
}

// The callback is taken by value so that it lives in the routine while it waits, after
// DelayCallback has returned. An empty one is ignored.
engine::Routine AdScheduler::DelayRoutine(float delay, engine::Callback<> callback) {
  co_await engine::WaitSeconds(delay);
  if (callback) callback();
}

}  // namespace KV
