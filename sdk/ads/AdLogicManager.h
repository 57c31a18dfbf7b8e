#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "sdk/ads/AdBase.h"
#include "sdk/util/Singleton.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace KV {

class KVFloatDialog;
class KVQuitWindow;
class SelfAdCampaign;  // sdk/promo

using NotificationSettingCallback = std::function<void()>;

// The game's side of the ad SDK: the one object through which the game starts the SDK's
// services in their order (settings, analytics, ad configuration, ad scheduler), the adapter
// factory by provider key, the host callbacks the scheduler needs from a game with a UI, and the
// forced-upgrade dialog.
//
// Start-up: Init keeps the UI root and asks the app-analytics service to check its
// dependencies; when it answers, OnInit reads the SDK settings, gives the analytics manager its
// back-ends, starts the ad configuration and, one frame later, the scheduler.
class AdLogicManager : public Singleton<AdLogicManager> {
 public:
  static constexpr const char* Tag = "[KV]";
  static constexpr const char* UpgradeTitle = "Upgrade";
  static constexpr const char* UpgradeContent = "There is a New Version Available. \n Get new Version now!";

  // The cross-promotion unit ("own") lives in a library above this one, which hands its maker in.
  using OwnAdItem = std::function<std::unique_ptr<AdBase>()>;
  // So does its quit dialog with a promoted app: `show` makes it under `canvas` when `dialog` is
  // none, gives it `campaign`, shows it, and answers the dialog.
  using SelfAdQuitShow = std::function<KVFloatDialog*(engine::SceneObject* canvas, KVFloatDialog* dialog,
                                                      std::shared_ptr<SelfAdCampaign> campaign)>;

  // Every form runs the full one with 0, none and false for what it lacks. `canvas` is the UI
  // root under which dialogs and overlays are made. A second call does nothing.
  void Init(engine::SceneObject* canvas);
  void Init(engine::SceneObject* canvas, float delayInitAds);
  void Init(engine::SceneObject* canvas, NotificationSettingCallback ntfSettingCallback);
  void Init(engine::SceneObject* canvas, bool skipNtf);
  void Init(engine::SceneObject* canvas, float delayInitAds, NotificationSettingCallback ntfSettingCallback,
            bool skipNtf);
  void InitNotification(NotificationSettingCallback ntfSettingCallback);
  void InitNotification() {}

  // "app_opts" "force_redirect" 3: an Ok-only message box that opens "redirect_url"; 2: Cancel
  // and Ok; anything else (or no configuration yet): nothing. Without `canvas`, under canvasGo.
  void ShowUpgradeDialog();
  void ShowUpgradeDialog(engine::SceneObject* canvas);

  // The consent dialog, when the consent record says it has not been shown; under canvasGo
  // without `canvas`. Nothing in this game calls it.
  void ShowGDPRDialog(engine::SceneObject* canvas);
  // True when there was at least one active floating dialog under the UI root to close.
  bool CloseSelfAdDialog();
  // No UI root, or no active floating dialog under it.
  bool CanShowQuit() const;

  // The callbacks handed to the scheduler.
  std::unique_ptr<AdBase> OnCreateAdItem(const std::string& adProvider);
  // A quit request: the promoted app's quit dialog when the request carries a campaign and
  // cross-promotion may show, else the plain window; a second request closes the one open.
  void OnShowQuitDialog(std::shared_ptr<SelfAdCampaign> adUnit);
  bool IsQuitDialogActive() const;
  engine::SceneObject* GetAdBreakItem();
  // The settings' test device, when one is set, on one adapter.
  void AddAdTestDevice(AdBase* adBase);

  bool FirebaseReady() const { return firebaseReady_; }
  bool initSkipNtf() const { return initSkipNtf_; }

  engine::SceneObject* canvasGo = nullptr;
  bool inited = false;
  engine::Ref<KVQuitWindow> uiQuit;
  engine::Ref<KVFloatDialog> uiQuitDialog;
  NotificationSettingCallback notificationSettingCallback;
  OwnAdItem ownAdItem;
  // The cross-promotion library registers how its quit dialog shows, on the engine it runs in.
  static void RegisterSelfAdQuit(engine::Engine& engine, SelfAdQuitShow show);

 private:
  void OnDependenciesChecked(const std::string& status, float delayInitAds);
  void OnInit(float delayInitAds);
  void InitSettings();
  void InitAnalytics();
  void InitAdConfig();
  engine::Routine StartAds(float delayInitAds);

  bool firebaseReady_ = false;
  bool initSkipNtf_ = false;
};

}  // namespace KV
