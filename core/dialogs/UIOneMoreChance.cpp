/*
 * Runs the continue offer as a race between a count-down and a rewarded video. AfterShow starts
 * CountDownTime, which closes the dialog with GameOverAfterExpiry as its callback, while a paid
 * video reaches ContinueAfterVideo, which continues the game and stops the routine. Both sides set
 * mEnded, and floating child dialogs hold the count through mPauseCountDownTime.
 */
#include "core/dialogs/UIOneMoreChance.h"

#include <string>

#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "core/dialogs/GameLinks.h"

namespace tess {

void UIOneMoreChance::BeforeShow() {
  mSeconds = kSeconds;
  mEnded = false;
  ShowSeconds();
  if (mRingImage) mRingImage->SetFillAmount(1);
  const std::string score = std::to_string(GameLinks::TotalScore());
  if (mScore) mScore->text = score;
  GameLinks::SendEvent("GameStatistics_ContinueScore_Current", score);
}

void UIOneMoreChance::AfterShow() { mCountDownTimeRoutine = StartRoutine(CountDownTime()); }

engine::Routine UIOneMoreChance::CountDownTime() {
  co_await engine::WaitSeconds(kLeadIn);
  int tick = 0;
  SetRing(tick);
  co_await engine::WaitFixedStep();
  for (;;) {
    // While paused the routine waits frame by frame and leaves tick alone, so the count resumes
    // where it stood.
    if (mPauseCountDownTime) {
      co_await engine::NextFrame();
      continue;
    }
    ++tick;
    if (tick >= kTicks) {
      // Set before Close, so a payment arriving while the dialog closes is turned away.
      mEnded = true;
      afterCloseCallback = &UIOneMoreChance::GameOverAfterExpiry;
      Close(true);
      co_return;
    }
    SetRing(tick);
    // The + 1 changes the number at ticks 49, 99 and so on, so 0 is already showing at tick 249,
    // one step before expiry.
    if ((tick + 1) % kTicksPerSecond == 0) {
      --mSeconds;
      ShowSeconds();
    }
    co_await engine::WaitFixedStep();
  }
}

void UIOneMoreChance::WatchVideo() {
  if (mEnded) return;
  GameLinks::SendEvent("UserBehavior_ContinueGame", "true");
  if (!GameLinks::VideoFlowsOn()) return;
  if (!GameLinks::IsVideoReady()) {
    GameLinks::ShowVideoUnavailable();
    return;
  }
  // The video can outlast this dialog, so the callback holds a Ref it can test instead of a bare
  // pointer.
  engine::Ref<UIOneMoreChance> self(this);
  GameLinks::ShowVideoToPay([self] {
    if (self) self->ContinueAfterVideo();
    else engine::Log::Warning("UIOneMoreChance: a video paid after the offer had closed; the game stays over");
  });
}

void UIOneMoreChance::ContinueAfterVideo() {
  if (mEnded) {
    engine::Log::Warning("UIOneMoreChance: a video paid after the offer ran out; the game stays over");
    return;
  }
  mEnded = true;
  GameLinks::GameContinue();
  // CountDownTime does not check mEnded, so if left running it could still install the game-over
  // callback.
  StopRoutine(mCountDownTimeRoutine);
  Close(true);
}

void UIOneMoreChance::GameOverAfterExpiry() {
  if (auto* user = DataUser::Instance()) user->RecoverContinue();
  GameLinks::GameOver();
  GameLinks::SendEvent("UserBehavior_ContinueGame", "false");
}

void UIOneMoreChance::SignInFloatSonDialog(KV::KVView* floatson) {
  mPauseCountDownTime = true;
  UIFloatDialog::SignInFloatSonDialog(floatson);
}

void UIOneMoreChance::SignOutFloatSonDialog(KV::KVView* floatson) {
  UIFloatDialog::SignOutFloatSonDialog(floatson);
  // With two dialogs floating, closing one keeps the pause; the count goes on when the last has
  // gone.
  if (GetFloatSonDialog().empty()) mPauseCountDownTime = false;
}

void UIOneMoreChance::SetRing(int tick) {
  // Subtracting the extra 1 makes the ring reach exactly 0 at the last tick before expiry.
  if (mRingImage) mRingImage->SetFillAmount(static_cast<float>(kTicks - 1 - tick) / kTicks);
}

void UIOneMoreChance::ShowSeconds() {
  if (mCountDownTime) mCountDownTime->text = std::to_string(mSeconds);
}

}  // namespace tess
