/*
 * Drives the game from launch to its first screen and then opens dialogs on request. Start runs a
 * routine that takes one step per frame and records progress for the loading bar; when the bar
 * finishes, OnLoadingComplete shows the game screen, whose after-show callback brings in the
 * upgrade dialog, the banner and the warning about unsaved progress. Most dialog methods go
 * through Open, which keeps one live dialog per held reference. The controller registers itself in
 * an engine singleton slot in step 0, and callbacks given to other objects test an engine::Ref
 * before touching it.
 */
#include "core/control/UIControl.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "audio/speaker/Speaker.h"
#include "core/game/TutorialManager.h"
#include "core/game/UIGame.h"
#include "data/player/DataStatistics.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "sdk/ads/AdLogicManager.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/dialogs/KVCommonMsgDialog.h"
#include "ui/framework/GuideData.h"
#include "ui/framework/UIFloatDialog.h"
#include "ui/framework/UILoadingScene.h"
#include "ui/framework/WidgetPool.h"

namespace tess {

namespace {

// Step 5 leaves 50, for example. Step 10 already reports 100, so the bar may finish before step 11
// has run; nothing the game screen needs in order to open belongs in step 11.
constexpr int kProgressAfterStep[UIControl::STEPCOUNT] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100};

engine::Engine::SingletonSlot* ControllerSlot() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? &engine->Singleton(typeid(UIControl)) : nullptr;
}

void SendEvent(const std::string& eventName, const std::string& value) {
  if (KV::AnalyticsManager* analytics = KV::AnalyticsManager::Instance()) analytics->OnEvent(eventName, value);
}

}  // namespace

// Null until step 0 has registered a controller, and again after the registered one is destroyed.
UIControl* UIControl::Current::Get() const {
  engine::Engine::SingletonSlot* slot = ControllerSlot();
  return slot ? static_cast<UIControl*>(slot->instance) : nullptr;
}

void UIControl::Awake() {
  if (!canvasScaler) canvasScaler = GetSceneObject()->GetComponentInParent<engine::CanvasScaler>();
  CheckCanvasScalerMatch();
  if (Speaker* speaker = Speaker::Instance()) speaker->SetGameMusic(false);
  // Done again in step 5, which covers a game screen that cannot be reached yet at this point.
  HandDialogActionsToGame();
}

void UIControl::HandDialogActionsToGame() {
  UIGame* game = uiGame.Get();
  if (!game) return;
  engine::Ref<UIControl> self(this);
  // Assigns the whole set at once, so handing it over twice leaves a single copy of each action.
  game->mDialogActions = {
      .showOneMoreChance = [self] { if (self) self->ShowOneMoreChance(); },
      .showContinue = [self] { if (self) self->ShowContinue(); },
      .showPause = [self] { if (self) self->ShowPause(); },
      .showVideoToPay = [self](engine::Callback<> paid) { if (self) self->ShowVideoToPay(std::move(paid)); },
      .showGuide = [self](bool isrow, engine::Callback<> finished) {
        if (self) self->ShowGuide(isrow, std::move(finished));
      },
  };
}

void UIControl::Start() { StartRoutine(StartUp()); }

void UIControl::Update() {
  const engine::ScreenInfo& screen = GetEngine().Screen();
  if (screen.width != fittedWidth_ || screen.height != fittedHeight_) CheckCanvasScalerMatch();
}

void UIControl::OnDestroy() {
  engine::Engine::SingletonSlot& slot = GetEngine().Singleton(typeid(UIControl));
  // A newer controller may have taken the slot, and its entry must survive this one's end.
  if (slot.instance == this) slot.instance = nullptr;
}

void UIControl::CheckCanvasScalerMatch() {
  // Leaves the recorded size as it was, so a size change stays pending for Update until there is a
  // scaler.
  if (!canvasScaler) return;
  const engine::ScreenInfo& screen = GetEngine().Screen();
  fittedWidth_ = screen.width;
  fittedHeight_ = screen.height;
  // width / height <= 1080 / 1920, kept in integers so the reference shape itself is exact.
  const bool tallOrReference = static_cast<long long>(screen.width) * 16 <= static_cast<long long>(screen.height) * 9;
  // 1080 x 2340 gives 17280 <= 21060 and so 0; 1920 x 1080 gives 30720 against 9720 and so 1.
  canvasScaler->matchWidthOrHeight = tallOrReference ? 0.f : 1.f;
}

// Null before step 3 fills mBlockSprite and for an unknown name; with duplicate names the first
// wins.
engine::SpritePtr UIControl::GetSprite(std::string_view spriteName) const {
  for (const engine::SpritePtr& sprite : mBlockSprite)
    if (sprite && sprite->name == spriteName) return sprite;
  return nullptr;
}

// --- start-up

engine::Routine UIControl::StartUp() {
  for (int step = 0; step < STEPCOUNT; ++step) {
    RunStep(step);
    // Set only after the step has finished, so the bar's target never runs ahead of the work.
    mLoadingProgress = kProgressAfterStep[step];
    if (step + 1 < STEPCOUNT) co_await engine::NextFrame();
  }
}

// Steps 2, 4, 9 and 10 have no case: they only take a frame and move the progress on.
void UIControl::RunStep(int step) {
  switch (step) {
    case 0:
      GetEngine().GetClock().SetTargetFrameRate(60);
      BecomeCurrent();
      break;
    case 1:
      KV::AdSdk::BANNER_POSITION = KV::AdBannerPosition::Bottom;
      if (KV::AdLogicManager* ads = KV::AdLogicManager::Instance()) ads->Init(canvas);
      StartLoadingBar();
      break;
    case 3:
      mBlockSprite = GetEngine().GetResources().LoadAllSprites(BLOCKSPRITEFOLDER);
      break;
    case 5:
      HandDialogActionsToGame();
      if (UIGame* game = uiGame.Get()) {
        game->InitWidgets();
        // The game screen's first frame would rasterise its full-screen background and board
        // frame (a hundred milliseconds and more on a phone's CPU): a worker does it while the
        // loading bar fills.
        if (auto* renderer = GetEngine().Find<engine::Renderer>()) renderer->Prepare(*game->GetSceneObject());
      }
      break;
    case 6:
      if (WidgetPool* pool = WidgetPool::Instance()) pool->Init();
      break;
    case 7:
      if (UIDialog* quest = uiQuest.Get()) quest->InitWidgets();
      break;
    case 8:
      if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->Setup();
      break;
    case 11:
      if (DataStatistics* statistics = DataStatistics::Instance()) statistics->OpenApp();
      break;
    default:
      break;
  }
}

void UIControl::BecomeCurrent() {
  // Overwrites the previous holder, so the controller that reached step 0 last is the one Current
  // returns.
  if (engine::Engine::SingletonSlot* slot = ControllerSlot()) slot->instance = this;
}

void UIControl::StartLoadingBar() {
  UILoadingScene* bar = uiLoadingScene.Get();
  // Otherwise only the bar calls OnLoadingComplete, so without one the game screen would never
  // open.
  if (!bar) {
    engine::Log::Error("UIControl: no loading screen; the game screen opens at once");
    OnLoadingComplete();
    return;
  }
  engine::Ref<UIControl> self(this);
  // A controller that is gone reports 100, so a bar still running is not left waiting for progress
  // that will not come.
  bar->mLoadingTarget = [self] { return self ? self->mLoadingProgress : 100; };
  bar->mLoadingCompleteCallback = [self] {
    if (self) self->OnLoadingComplete();
  };
  bar->Loading();
}

void UIControl::OnLoadingComplete() {
  UIGame* game = uiGame.Get();
  if (!game) {
    engine::Log::Error("UIControl: no game screen to show");
    return;
  }
  engine::Ref<UIControl> self(this);
  // Must be in place before Show, since it carries the rest of the start-up.
  game->afterShowCallback = [self] {
    if (self) self->AfterGameScreenShown();
  };
  game->Show(true);
}

void UIControl::AfterGameScreenShown() {
  if (KV::AdLogicManager* ads = KV::AdLogicManager::Instance()) ads->ShowUpgradeDialog(canvas);
  KV::AdSdk::ShowBanner();
  TellWhenProgressCannotBeSaved();
}

// The player must not think a game is kept when it is not: the store says whether its saves reach
// the disk, and when they do not, one message says why and what is kept.
void UIControl::TellWhenProgressCannotBeSaved() {
  // Each case below either returns or sets this. A new PrefsAccess value needs its own case, since
  // a null pointer must not reach the string built from it.
  const char* why = nullptr;
  switch (GetEngine().Get<engine::PlayerPrefs>().Access()) {
    case engine::PrefsAccess::Writable: return;
    case engine::PrefsAccess::ReadOnly:
      why = "Your saved game is here, but the device will not store changes right now (it may be full or "
            "read-only). Play on: your progress is saved as soon as it can be.";
      break;
    case engine::PrefsAccess::InMemory:
      why = "Your saved game cannot be read right now and is left untouched. This game will not be kept.";
      break;
    case engine::PrefsAccess::InUseElsewhere:
      why = "The game is already open in another window. This one shows your saved game but keeps nothing: "
            "play in the other window.";
      break;
  }
  engine::Log::Warning(std::string("UIControl: progress cannot be saved right now: ") + why);
  KV::KVCommonMsgDialog::Show(kProgressNotSavedTitle, why, [] {}, canvas);
}

// --- dialogs

bool UIControl::Open(engine::Ref<UIFloatDialog>& held, const char* templateName) {
  // A repeated request is refused while the dialog lives, and callers that test the result then
  // skip their events and callbacks.
  if (held) return false;
  // The factory logs a template that does not exist; the request then ends here.
  UIFloatDialog* dialog = UIFloatDialog::Create<UIFloatDialog>(canvas, templateName);
  if (!dialog) return false;
  // Kept before Show, so a request made while the dialog is being shown already finds it open.
  held = dialog;
  dialog->Show(true);
  return true;
}

void UIControl::ShowPause() { Open(uiPause, "UIPause"); }
void UIControl::ShowOneMoreChance() { Open(uiOneMoreChance, "UIOneMoreChance"); }
void UIControl::ShowContinue() { Open(uiContinue, "UIContinue"); }
void UIControl::ShowHowToplay() { Open(uiTipGuide, "UITipGuide"); }
void UIControl::ShowRate() { Open(uiRate, "UITipRate"); }

void UIControl::ShowGuide(bool isrow, engine::Callback<> finishCallback) {
  if (!Open(uiGuide, "UIGuide")) return;
  if (auto* guide = dynamic_cast<GuideData*>(uiGuide.Get())) {
    guide->SetData(isrow, std::move(finishCallback));
    return;
  }
  // A guide template without its explanations still lets the tutorial go on when it closes.
  engine::Log::Warning("UIControl: the UIGuide template makes no prop guide");
  uiGuide->afterCloseCallback = std::move(finishCallback);
}

void UIControl::ShowVideoOpen() {
  if (!Open(uiVideoOpen, "UITipVideoOpen")) return;
  KV::AdSdk::ShowRewardedVideo();
  SendEvent("ADStatistics_ClickWatchAD", "True");
}

void UIControl::ShowVideoUnavailable() {
  if (!Open(uiVideoUnavailable, "UITipVideoUnavailable")) return;
  SendEvent("ADStatistics_ClickWatchAD", "False");
}

// Shares uiVideoOpen with ShowVideoOpen, so while either one's dialog is open the other request
// does nothing.
void UIControl::ShowVideoToPay(engine::Callback<> videoFinishedCallback) {
  if (!Open(uiVideoOpen, "UITipVideoOpen")) return;
  engine::Ref<UIControl> self(this);
  KV::AdSdk::ShowRewardedVideo([self, paid = std::move(videoFinishedCallback)] {
    // Only closing the dialog needs the controller; paid runs even when it is gone.
    if (self && self->uiVideoOpen) self->uiVideoOpen->Close(false);
    if (paid) paid();
  });
  SendEvent("ADStatistics_ClickWatchAD", "True");
}

void UIControl::ShowQuest(engine::Callback<> closeCallback) {
  UIDialog* quest = uiQuest.Get();
  if (!quest) {
    engine::Log::Error("UIControl: no quest screen to show");
    return;
  }
  quest->Show(true);
  if (closeCallback) {
    // Adds to the callback already there instead of replacing it: the existing one runs first,
    // then closeCallback. It is moved out here because the assignment below overwrites it.
    engine::Callback<> existing = std::move(quest->afterCloseCallback);
    quest->afterCloseCallback = [existing = std::move(existing), closeCallback = std::move(closeCallback)] {
      if (existing) existing();
      closeCallback();
    };
  }
}

}  // namespace tess
