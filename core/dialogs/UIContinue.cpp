/*
 * Fills the game-over screen and sends out the result of the game before it appears, then animates
 * the score once it is visible. BeforeShow writes a 0 that ScoreRoll later counts up from, and
 * AfterShow opens the buttons and starts the two routines. Retry does its work through
 * afterCloseCallback, so the next game starts after the dialog has closed.
 */
#include "core/dialogs/UIContinue.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/tween/TransformTweens.h"
#include "core/dialogs/FailReport.h"
#include "core/dialogs/GameLinks.h"

namespace tess {

// The step is total / 100 rounded up, and the last value is cut to the total. For 250 the step is
// 3: 83 steps give 249, and the 84th gives 252, shown as 250. The product is taken in long long so
// that a large step count cannot overflow.
int UIContinue::RollValue(int total, int steps) {
  if (total <= 0) return 0;
  const int step = std::max(1, (total + kRollSteps - 1) / kRollSteps);
  return static_cast<int>(std::min<long long>(total, static_cast<long long>(step) * std::max(steps, 0)));
}

void UIContinue::BeforeShow() {
  if (mNewBestObject) mNewBestObject->SetActive(false);
  if (uiGiftIcon) uiGiftIcon->ShowAdIcon();
  const FailReport report = FailReport::Gather(GameLinks::TotalScore());
  if (mScore) mScore->text = "0";
  if (mBestScore) mBestScore->text = std::to_string(report.bestScore);
  report.SendEvents();
  report.SendFirstFailScore();
  report.WriteLog();
}

void UIContinue::AfterShow() {
  mDialogButtonClickReady = true;
  if (GameLinks::IsShowRate()) GameLinks::ShowRate();
  if (GameLinks::ArrivalLastBestScore()) StartRoutine(NewBestMark());
  StartRoutine(ScoreRoll(GameLinks::TotalScore()));
}

engine::Routine UIContinue::NewBestMark() {
  if (!mNewBestObject) co_return;
  mNewBestObject->SetActive(true);
  if (mNewBestAnimation) mNewBestAnimation->DOPlayForward();
  co_await engine::WaitSeconds(kNewBestHold);
  // The object is tested again because it may have been destroyed during the wait.
  if (mNewBestObject) engine::TweenScale(*mNewBestObject, 0.f, kNewBestShrink).SetEase(engine::Ease::InSine);
}

engine::Routine UIContinue::ScoreRoll(int total) {
  co_await engine::NextFrame();
  for (int steps = 1;; ++steps) {
    const int value = RollValue(total, steps);
    if (mScore) mScore->text = std::to_string(value);
    // A total of 0 or less ends here on the first pass.
    if (value >= total) co_return;
    co_await engine::WaitSeconds(kRollInterval);
  }
}

void UIContinue::Retry() {
  if (!mDialogButtonClickReady) return;
  // A callback set by the opener is kept and runs first, ahead of the interstitial and the new
  // game.
  engine::Callback<> before = std::move(afterCloseCallback);
  afterCloseCallback = [before = std::move(before)] {
    if (before) before();
    GameLinks::ShowInterstitial();
    GameLinks::GameRetry();
  };
  // Cleared before closing, so a second tap cannot wrap the callback again and retry twice.
  mDialogButtonClickReady = false;
  Close(true);
}

void UIContinue::FreeVideo() {
  if (!mDialogButtonClickReady || !GameLinks::VideoFlowsOn()) return;
  if (GameLinks::IsVideoReady())
    GameLinks::ShowVideoOpen();
  else
    GameLinks::ShowVideoUnavailable();
}

}  // namespace tess
