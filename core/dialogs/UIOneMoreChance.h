#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIFloatDialog.h"

namespace tess {

// The continue offer over a lost game: a five-second count-down on a shrinking ring. A rewarded
// video watched in time continues the game; running out ends it. The count-down stands still
// while another dialog (the video tip, the unavailable tip) floats over the offer.
//
// Count-down, in fixed steps (50 a second) after a half-second lead-in:
//   tick i          0    1 .. 48   49   50 .. 98   99  ...  199   200 .. 248   249   250
//   ring fill  249/250   ...  200/250   ...  150/250  ...      ...   1/250     0   closes
//   seconds shown   5     5     4     4     3   ...    1       1       0    (expiry)
class UIOneMoreChance : public UIFloatDialog {
 public:
  static constexpr int kSeconds = 5;
  static constexpr int kTicks = 250;          // fixed steps from a full ring to an empty one
  static constexpr int kTicksPerSecond = 50;  // the engine's fixed-step rate
  static constexpr double kLeadIn = 0.5;

  engine::Ref<engine::Text> mCountDownTime;
  engine::Ref<engine::Image> mRingImage;
  engine::Ref<engine::Text> mScore;
  int mSeconds = kSeconds;
  engine::RoutineHandle mCountDownTimeRoutine;
  bool mPauseCountDownTime = false;

  // The video button.
  void WatchVideo();

  void SignInFloatSonDialog(KV::KVView* floatson) override;
  void SignOutFloatSonDialog(KV::KVView* floatson) override;
  void BeforeShow() override;
  void AfterShow() override;

 protected:
  // The back key does nothing here: the offer ends by a paid video or by running out.
  void Update() override {}

 private:
  engine::Routine CountDownTime();
  void SetRing(int tick);
  void ShowSeconds();
  // Runs once the offer has closed after running out.
  static void GameOverAfterExpiry();
  void ContinueAfterVideo();

  // Set once the offer has begun to close, so a late click or payment cannot continue a game
  // that the expiry is ending.
  bool mEnded = false;
};

}  // namespace tess
