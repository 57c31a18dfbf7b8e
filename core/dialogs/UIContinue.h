#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "sdk/promo/UIGiftIcon.h"
#include "ui/framework/UIFloatDialog.h"

namespace tess {

// The game-over screen: rolls the final score up from 0, shows the best score and, when the game
// reached it, the new-best seal; reports the game's figures; may open the rating prompt; offers a
// retry (after an interstitial) and a free rewarded video. It is left only through Retry.
class UIContinue : public UIFloatDialog {
 public:
  static constexpr int kRollSteps = 100;        // the roll reaches the total in about 100 steps
  static constexpr double kRollInterval = 0.01;
  static constexpr double kNewBestHold = 2.0;    // the seal stays this long before it shrinks away
  static constexpr float kNewBestShrink = 0.1f;

  bool mDialogButtonClickReady = false;
  engine::Ref<engine::TweenAnimation> mNewBestAnimation;
  engine::Ref<engine::SceneObject> mNewBestObject;
  engine::Ref<engine::Text> mScore;
  engine::Ref<engine::Text> mBestScore;
  engine::Ref<KV::UIGiftIcon> uiGiftIcon;  // may be absent

  // The retry button: an interstitial, then a fresh game.
  void Retry();
  // The free-video button.
  void FreeVideo();

  void BeforeShow() override;
  void AfterShow() override;

  // The value the roll shows after `steps` steps towards `total`.
  static int RollValue(int total, int steps);

 protected:
  // The back key does nothing here: the screen is left through Retry.
  void Update() override {}

 private:
  engine::Routine ScoreRoll(int total);
  engine::Routine NewBestMark();
};

}  // namespace tess
