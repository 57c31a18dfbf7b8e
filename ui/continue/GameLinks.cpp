/*
 * Forwards calls to the game, the control, the speaker, the ad SDK, the rating controller and
 * analytics, so that callers need not know those classes. Where an object is looked up, a null one
 * turns the call into a no-op, or into 0 or false. The templates above the public functions then
 * test at compile time whether the class has the member: if so it is called, otherwise most of
 * them log a warning through Missing. Nothing is cached here, so each call looks its target up
 * afresh.
 */
#include "ui/continue/GameLinks.h"

#include <string>
#include <utility>
#include <vector>

#include "audio/speaker/Speaker.h"
#include "core/control/UIControl.h"
#include "core/game/UIGame.h"
#include "data/player/DataSetting.h"
#include "engine/base/Log.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/analytics/AnalyticsManager.h"

// The rating controller lives with the SDK's prompts; until it is there, nobody is asked to rate.
#if __has_include("sdk/dialogs/RateController.h")
#include "sdk/dialogs/RateController.h"
// Switches IsShowRate to the real controller; when undefined, that function logs a warning and
// answers false.
#define TESS_HAS_RATE_CONTROLLER 1
#endif

namespace tess::GameLinks {

namespace {
void Missing(const char* operation) {
  engine::Log::Warning(std::string("continue dialogs: ") + operation + " is not available in this build");
}

// Templates, so that a member the class does not have yet makes the test false instead of an
// error.
template <class G>
bool ReadArrival(G& game) {
  // An absent member gives plain false here, with no warning logged.
  if constexpr (requires { game.mArrivalLastBestScore; })
    return game.mArrivalLastBestScore;
  else
    return false;
}

template <class G>
void CallContinue(G& game) {
  if constexpr (requires { game.GameContinue(); })
    game.GameContinue();
  else
    Missing("UIGame.GameContinue");
}

template <class G>
void CallGameOver(G& game) {
  if constexpr (requires { game.GameOver(); })
    game.GameOver();
  else
    Missing("UIGame.GameOver");
}

template <class G>
void CallRetry(G& game) {
  if constexpr (requires { game.GameRetry(); })
    game.GameRetry();
  else
    Missing("UIGame.GameRetry");
}

template <class A>
void CallInterstitial() {
  // The overload that takes a list is tried first and gets an empty one; the call without
  // arguments is used only when that doesn't compile.
  if constexpr (requires { A::ShowInterstitial(std::vector<std::string>{}); })
    A::ShowInterstitial(std::vector<std::string>{});
  else if constexpr (requires { A::ShowInterstitial(); })
    A::ShowInterstitial();
  else
    Missing("AdSdk.ShowInterstitial");
}

// Without the speaker's switches the choice is still stored, so it holds at the next launch.
template <class S>
void CallMusic(S& speaker, bool isOn) {
  if constexpr (requires { speaker.SetGameMusic(isOn); }) {
    speaker.SetGameMusic(isOn);
  } else {
    Missing("Speaker.SetGameMusic");
    if (DataSetting* setting = DataSetting::Instance()) setting->SetGameMusic(isOn);
  }
}

template <class S>
void CallSound(S& speaker, bool isOn) {
  if constexpr (requires { speaker.SetGameSound(isOn); }) {
    speaker.SetGameSound(isOn);
  } else {
    Missing("Speaker.SetGameSound");
    if (DataSetting* setting = DataSetting::Instance()) setting->SetGameSound(isOn);
  }
}

template <class C>
void CallShowQuest(C& control, engine::Callback<> closeCallback) {
  // The operand of requires is never evaluated, so the move inside it leaves closeCallback intact
  // for the real call below.
  if constexpr (requires { control.ShowQuest(std::move(closeCallback)); })
    control.ShowQuest(std::move(closeCallback));
  else
    Missing("UIControl.ShowQuest");
}

template <class M>
void CallOnEvent(M& analytics, const std::string& eventName, const std::string& value) {
  if constexpr (requires { analytics.OnEvent(eventName, value); })
    analytics.OnEvent(eventName, value);
  else
    Missing("AnalyticsManager.OnEvent");
}
}  // namespace

UIControl* Control() { return UIControl::gUIControl.Get(); }

// Null when either the control or its uiGame is missing, so one check of the result covers both.
UIGame* Game() {
  UIControl* control = Control();
  return control ? control->uiGame.Get() : nullptr;
}

int TotalScore() {
  UIGame* game = Game();
  return game ? game->mTotalScore : 0;
}

bool ArrivalLastBestScore() {
  UIGame* game = Game();
  return game && ReadArrival(*game);
}

void GameContinue() {
  if (UIGame* game = Game()) CallContinue(*game);
}

void GameOver() {
  if (UIGame* game = Game()) CallGameOver(*game);
}

void GameRetry() {
  if (UIGame* game = Game()) CallRetry(*game);
}

// A constant: unlike IsVideoReady, it doesn't ask the ad SDK.
bool VideoFlowsOn() { return true; }

bool IsVideoReady() { return KV::AdSdk::IsVideoReady(); }

// ShowInterstitial is called on the class, with no object to deduce the type from, so the template
// argument is spelled out.
void ShowInterstitial() { CallInterstitial<KV::AdSdk>(); }

void SetGameMusic(bool isOn) {
  if (Speaker* speaker = Speaker::Instance()) CallMusic(*speaker, isOn);
}

void SetGameSound(bool isOn) {
  if (Speaker* speaker = Speaker::Instance()) CallSound(*speaker, isOn);
}

void ShowQuest(engine::Callback<> closeCallback) {
  if (UIControl* control = Control()) CallShowQuest(*control, std::move(closeCallback));
}

bool IsShowRate() {
#ifdef TESS_HAS_RATE_CONTROLLER
  auto* rate = KV::RateController::Instance();
  return rate && rate->IsShowRate();
#else
  Missing("RateController.IsShowRate");
  return false;
#endif
}

void SendEvent(const char* eventName, const std::string& value) {
  // eventName becomes a std::string in this call, so it must not be null.
  if (auto* analytics = KV::AnalyticsManager::Instance()) CallOnEvent(*analytics, eventName, value);
}

}  // namespace tess::GameLinks
