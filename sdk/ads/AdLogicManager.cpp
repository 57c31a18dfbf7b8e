/*
 * Starts the analytics and ad layers in sequence and supplies the dialogs they ask for. The first
 * Init begins the dependency check, whose answer leads through OnInit to the settings, the
 * analytics back-ends, the ad configuration and finally the StartAds routine. That routine hands
 * AdSdk the functions that make adapters, ad-break overlays and quit dialogs, and these reach the
 * manager through a Ref they test first. Dialogs go on the canvas given to Init unless a call
 * names another.
 */
#include "sdk/ads/AdLogicManager.h"

#include <utility>

#include "engine/platform/Platform.h"
#include "engine/runtime/EngineService.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdItemFactory.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AppAnalyticsDependencies.h"
#include "sdk/ads/DefaultConfig.h"
#include "sdk/ads/RemoteConfigService.h"
#include "sdk/ads/ServiceRemoteConfig.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "sdk/analytics/GaAnalytics.h"
#include "sdk/dialogs/DataGDPRConfirm.h"
#include "sdk/dialogs/DialogFactory.h"
#include "sdk/dialogs/KVAdBreak.h"
#include "sdk/dialogs/KVCommonMsgDialog.h"
#include "sdk/dialogs/KVFloatDialog.h"
#include "sdk/dialogs/KVQuitWindow.h"
#include "sdk/dialogs/PromptConfig.h"
#include "sdk/dialogs/UIGDPRConfirmDialog.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/KVSdkSettings.h"

namespace KV {

namespace {

// The age gate's child test and the rating prompt stand below the ad layer, so it hands them the
// ad configuration's answers.
void ServePromptConfig() {
  PromptConfig* prompts = PromptConfig::Instance();
  if (!prompts) return;
  // The three functions look AdConfig up on each call and capture nothing, so Init can install
  // them before InitAdConfig has run.
  prompts->ready = [] {
    const AdConfig* config = AdConfig::Instance();
    return config && config->ready;
  };
  prompts->optInt = [](const std::string& entry, const std::string& key, int defaultVal) {
    const AdConfig* config = AdConfig::Instance();
    return config ? AdConfig::GetOptAsInt(config->GetOpts(entry), key, defaultVal) : defaultVal;
  };
  prompts->childAge = [] {
    const AdConfig* config = AdConfig::Instance();
    return config && config->ready ? config->forChildAge : PromptConfig::kDefaultChildAge;
  };
}

// Gives -1 for a character that is not a hex digit, which PercentUnescape tests for; 'b' and 'B'
// both give 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte; a '%' without two hex digits stays as written.
std::string PercentUnescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "%3A" has the digits 3 and 10, so 3 * 16 + 10 = 58, a colon, and i then skips both digits.
    // The bounds test leaves a cut-off "%4" at the end as written. Output is not scanned again:
    // "%2541" becomes "%41".
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Kept per engine and looked up at each quit request that gets that far, so the function may be
// registered before or after Init.
struct RegisteredSelfAdQuit : engine::EngineService {
  explicit RegisteredSelfAdQuit(engine::Engine&) {}
  AdLogicManager::SelfAdQuitShow show;
};

std::vector<KVFloatDialog*> ActiveFloatDialogs(engine::SceneObject* root) {
  return root ? root->GetComponentsInChildren<KVFloatDialog>() : std::vector<KVFloatDialog*>{};
}

}  // namespace

void AdLogicManager::Init(engine::SceneObject* canvas) { Init(canvas, 0.0f, {}, false); }
void AdLogicManager::Init(engine::SceneObject* canvas, float delayInitAds) { Init(canvas, delayInitAds, {}, false); }
void AdLogicManager::Init(engine::SceneObject* canvas, NotificationSettingCallback ntfSettingCallback) {
  Init(canvas, 0.0f, std::move(ntfSettingCallback), false);
}
void AdLogicManager::Init(engine::SceneObject* canvas, bool skipNtf) { Init(canvas, 0.0f, {}, skipNtf); }

void AdLogicManager::Init(engine::SceneObject* canvas, float delayInitAds,
                          NotificationSettingCallback ntfSettingCallback, bool skipNtf) {
  // A second Init is ignored whole, including its canvas and callback. The flag is set before the
  // check starts, so this also holds while the answer is pending.
  if (inited) return;
  canvasGo = canvas;
  notificationSettingCallback = std::move(ntfSettingCallback);
  initSkipNtf_ = skipNtf;
  inited = true;
  ServePromptConfig();
  KVLog::Info(Tag, "AdLogicManager Init: checking the app-analytics service's dependencies");
  engine::Ref<AdLogicManager> self(this);
  // The answer may come after the manager is gone, so the lambda tests a Ref instead of capturing
  // this.
  AppAnalyticsDependencies::CheckAndFixDependenciesAsync(*this, [self, delayInitAds](std::string status) {
    if (self) self->OnDependenciesChecked(status, delayInitAds);
  });
}

void AdLogicManager::InitNotification(NotificationSettingCallback ntfSettingCallback) {
  // An empty callback leaves the one from Init in place.
  if (ntfSettingCallback) notificationSettingCallback = std::move(ntfSettingCallback);
}

// Both outcomes go on to OnInit: a failed check costs the app-analytics back-end, not the ads.
void AdLogicManager::OnDependenciesChecked(const std::string& status, float delayInitAds) {
  if (status != AppAnalyticsDependencies::Available) {
    KVLog::Error(Tag, "Could not resolve all app-analytics dependencies: " + status);
    firebaseReady_ = false;
  } else {
    firebaseReady_ = true;
  }
  KVLog::Info(Tag, std::string("FirebaseReady: ") + (firebaseReady_ ? "True" : "False"));
  OnInit(delayInitAds);
}

// The order matters: InitSettings picks the remote mode and log output first, InitAnalytics needs
// firebaseReady_ from the check, and the ads start only after AdConfig::Init has been called.
void AdLogicManager::OnInit(float delayInitAds) {
  InitSettings();
  InitAnalytics();
  InitAdConfig();
  StartRoutine(StartAds(delayInitAds));
}

void AdLogicManager::InitSettings() {
  const KVSdkSettings* settings = KVSdkSettings::Instance();
  // Without settings the remote mode and the log type stay as they were.
  if (!settings) return;
  AdSdk::REMOTECONFIG_MODE = settings->remoteConfigMode;
  // Remote settings without an address can never become ready: take the shipped configuration
  // at once rather than after the ten polls of the fall-back, so the first banner is not late.
  if (AdSdk::REMOTECONFIG_MODE == RemoteMode::EngineSettings &&
      GetEngine().Get<RemoteConfigService>().GetOptions().url.empty()) {
    AdSdk::REMOTECONFIG_MODE = RemoteMode::Local;
    KVLog::Info(Tag, "no remote settings address: the shipped ad configuration");
  }
  KVLog::SetLogType(settings->isLogEnable ? KVLog::Enable_ALL : KVLog::Enable_None);
  settings->LogInfo();
}

void AdLogicManager::InitAnalytics() {
  KVLog::Info(Tag, "Init InitAnalytics");
  // The game-analytics back-end first; the app-analytics one only when its service is usable.
  std::vector<std::shared_ptr<AnalyticsAbstract>> backends{std::make_shared<GaAnalytics>()};
  if (firebaseReady_) {
    engine::Ref<AdLogicManager> self(this);
    // The back-end gets a function to ask rather than the present value, and the answer is false
    // once the manager is gone.
    backends.push_back(std::make_shared<FirebaseAnalytics>([self] { return self && self->FirebaseReady(); }));
  }
  if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->Init(std::move(backends));
}

void AdLogicManager::InitAdConfig() {
  KVLog::Info(Tag, "Init AdConfig");
  if (AdConfig* config = AdConfig::Instance())
    config->Init({std::make_shared<DefaultConfig>(), std::make_shared<ServiceRemoteConfig>()});
}

// `delayInitAds` only names the first wait; like the frame scheduler it reads it as one frame.
engine::Routine AdLogicManager::StartAds(float /*delayInitAds*/) {
  co_await engine::NextFrame();
  engine::Ref<AdLogicManager> self(this);
  // AdSdk may hold these functions longer than the manager lives, so with the manager gone they
  // answer with no overlay, no adapter and no dialog.
  AdSdk::SetAdBreakItemCallback([self]() -> engine::SceneObject* { return self ? self->GetAdBreakItem() : nullptr; });
  AdSdk::Init(canvasGo, [self](const std::string& provider) -> std::unique_ptr<AdBase> {
    return self ? self->OnCreateAdItem(provider) : nullptr;
  });
  AdSdk::SetOnShowQuitDialog([self](std::shared_ptr<SelfAdCampaign> campaign) {
    if (self) self->OnShowQuitDialog(std::move(campaign));
  });
  AdSdk::SetIsQuitDialogActive([self] { return self && self->IsQuitDialogActive(); });
  co_await engine::NextFrame();
}

std::unique_ptr<AdBase> AdLogicManager::OnCreateAdItem(const std::string& adProvider) {
  // "own" is the host's when it hands one in, else whatever the cross-promotion library
  // registered on the engine (RegisterAdItem).
  std::unique_ptr<AdBase> item =
      adProvider == "own" && ownAdItem ? ownAdItem() : CreateNetworkAdItem(adProvider);
  // The test device is added before the adapter is returned, so it is in place before AdSdk can
  // request an ad from it. An unknown provider gives null, which AddAdTestDevice accepts.
  AddAdTestDevice(item.get());
  return item;
}

void AdLogicManager::RegisterSelfAdQuit(engine::Engine& engine, SelfAdQuitShow show) {
  engine.Get<RegisteredSelfAdQuit>().show = std::move(show);
}

void AdLogicManager::AddAdTestDevice(AdBase* adBase) {
  const KVSdkSettings* settings = adBase ? KVSdkSettings::Instance() : nullptr;
  if (!settings || settings->adTestDevice.empty()) return;
  adBase->AddTestDevice(settings->adTestDevice);
  KVLog::Info(Tag, "adBase: " + adBase->ToString() + ",AddTestDevice: " + settings->adTestDevice);
}

bool AdLogicManager::CanShowQuit() const { return !canvasGo || ActiveFloatDialogs(canvasGo).empty(); }

bool AdLogicManager::IsQuitDialogActive() const {
  // A Ref can still hold a window that is hidden, so ActiveSelf decides and not the Ref alone.
  const KVFloatDialog* promoted = uiQuitDialog.Get();
  const KVQuitWindow* quit = uiQuit.Get();
  return (promoted && promoted->GetSceneObject()->ActiveSelf()) || (quit && quit->GetSceneObject()->ActiveSelf());
}

// The promoted app's dialog belongs to the library above this one (selfAdQuitShow); without it
// every quit request gets the plain window.
void AdLogicManager::OnShowQuitDialog(std::shared_ptr<SelfAdCampaign> adUnit) {
  if (!CanShowQuit()) return;
  if (IsQuitDialogActive()) {
    if (KVFloatDialog* promoted = uiQuitDialog.Get()) promoted->Close(true);
    if (KVQuitWindow* quit = uiQuit.Get()) quit->Close(true);
    return;
  }
  // The promoted dialog needs a campaign, a registered function and a yes from
  // AdSdk::IsShowSelfAd. The function also receives the previous dialog, if there is one, and when
  // it returns none the plain window below opens instead.
  const SelfAdQuitShow& show = GetEngine().Get<RegisteredSelfAdQuit>().show;
  if (adUnit && show && AdSdk::IsShowSelfAd()) {
    uiQuitDialog = show(canvasGo, uiQuitDialog.Get(), std::move(adUnit));
    if (uiQuitDialog) return;
  }
  // The plain window is built on first use and reused while it exists; if CreateDialog returns
  // none, nothing is shown.
  if (!uiQuit) uiQuit = CreateDialog<KVQuitWindow>(canvasGo, KVQuitWindow::TemplateName);
  if (KVQuitWindow* quit = uiQuit.Get()) quit->Show(true);
}

engine::SceneObject* AdLogicManager::GetAdBreakItem() {
  KVAdBreak* overlay = CreateDialog<KVAdBreak>(canvasGo, KVAdBreak::TemplateName);
  return overlay ? overlay->GetSceneObject() : nullptr;
}

void AdLogicManager::ShowGDPRDialog(engine::SceneObject* canvas) {
  const DataGDPRConfirm* consent = DataGDPRConfirm::Instance();
  if (!consent || !consent->GetGDPRFirstShow()) return;
  if (UIGDPRConfirmDialog* dialog = CreateDialog<UIGDPRConfirmDialog>(canvas ? canvas : canvasGo, UIGDPRConfirmDialog::TemplateName))
    dialog->Show(true);
}

// Closes the KVFloatDialogs found under canvasGo, not just the promoted one. The list is taken
// before the first Close, so the result still reports dialogs that closing has removed.
bool AdLogicManager::CloseSelfAdDialog() {
  const std::vector<KVFloatDialog*> open = ActiveFloatDialogs(canvasGo);
  for (KVFloatDialog* dialog : open) dialog->Close(true);
  return !open.empty();
}

void AdLogicManager::ShowUpgradeDialog() { ShowUpgradeDialog(canvasGo); }

void AdLogicManager::ShowUpgradeDialog(engine::SceneObject* canvas) {
  if (!canvas) canvas = canvasGo;
  const AdConfig* config = AdConfig::Instance();
  const AdConfigOpts opts = config ? config->GetOpts("app_opts") : AdConfigOpts{};
  const int force = AdConfig::GetOptAsInt(opts, "force_redirect", 0);
  KVLog::Info(Tag, "ShowUpgradeDialog force_redirect: " + std::to_string(force));
  // Only 2 and 3 open the dialog; the default 0 does not. With 2 a second, empty action is passed
  // along with `open`, and with 3 `open` is the only action.
  if (force != 2 && force != 3) return;
  const std::string url = PercentUnescape(AdConfig::GetOptAsString(opts, "redirect_url", ""));
  engine::Engine& engine = GetEngine();
  // Runs when the player answers, after this method has returned, hence the copied url. It refers
  // to the engine and not the manager, so the engine must outlive the dialog.
  auto open = [&engine, url] { engine.Get<engine::Platform>().OpenURL(url); };
  if (force == 3)
    KVCommonMsgDialog::Show(UpgradeTitle, UpgradeContent, open, canvas);
  else
    KVCommonMsgDialog::Show(UpgradeTitle, UpgradeContent, open, [] {}, canvas);
}

}  // namespace KV
