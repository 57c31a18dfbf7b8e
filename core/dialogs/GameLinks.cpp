/*
 * Forwards each request from a dialog to the object that carries it out, looking that object up
 * afresh on every call so that no pointer outlives its target. Game and dialog requests go through
 * the current controller, while sound, ads, rating and analytics are reached directly and work
 * without one.
 */
#include "core/dialogs/GameLinks.h"

#include <string>
#include <utility>

#include "audio/speaker/Speaker.h"
#include "core/control/UIControl.h"
#include "core/game/UIGame.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/dialogs/RateController.h"

namespace tess::GameLinks {

namespace {

UIControl* Control() { return UIControl::gUIControl.Get(); }

UIGame* Game() {
  UIControl* control = Control();
  // Two things can be absent here, the controller or its game screen; both give null, so callers
  // need a single check.
  return control ? control->uiGame.Get() : nullptr;
}

}  // namespace

int TotalScore() {
  UIGame* game = Game();
  // 0 also stands for no game screen, so it does not prove that a game ended without points.
  return game ? game->mTotalScore : 0;
}

bool ArrivalLastBestScore() {
  UIGame* game = Game();
  return game && game->mArrivalLastBestScore;
}

void GameContinue() {
  if (UIGame* game = Game()) game->GameContinue();
}

void GameOver() {
  if (UIGame* game = Game()) game->GameOver();
}

void GameRetry() {
  if (UIGame* game = Game()) game->GameRetry();
}

bool VideoFlowsOn() { return true; }

bool IsVideoReady() { return KV::AdSdk::IsVideoReady(); }

void ShowInterstitial() { KV::AdSdk::ShowInterstitial({}); }

void SetGameMusic(bool isOn) {
  if (Speaker* speaker = Speaker::Instance()) speaker->SetGameMusic(isOn);
}

void SetGameSound(bool isOn) {
  if (Speaker* speaker = Speaker::Instance()) speaker->SetGameSound(isOn);
}

void ShowQuest(engine::Callback<> closeCallback) {
  if (UIControl* control = Control()) control->ShowQuest(std::move(closeCallback));
}

void ShowHowToplay() {
  if (UIControl* control = Control()) control->ShowHowToplay();
}

void ShowRate() {
  if (UIControl* control = Control()) control->ShowRate();
}

void ShowVideoOpen() {
  if (UIControl* control = Control()) control->ShowVideoOpen();
}

void ShowVideoUnavailable() {
  if (UIControl* control = Control()) control->ShowVideoUnavailable();
}

void ShowVideoToPay(engine::Callback<> videoFinishedCallback) {
  // Without a controller the callback is dropped and never runs, so a caller must not depend on it
  // to finish its own work.
  if (UIControl* control = Control()) control->ShowVideoToPay(std::move(videoFinishedCallback));
}

bool IsShowRate() {
  auto* rate = KV::RateController::Instance();
  // Asking has a side effect, as the controller counts each question; call this once per decision
  // and keep the answer.
  return rate && rate->IsShowRate();
}

void SendEvent(const char* eventName, const std::string& value) {
  if (auto* analytics = KV::AnalyticsManager::Instance()) analytics->OnEvent(eventName, value);
}

}  // namespace tess::GameLinks
