#pragma once
#include "data/player/DataQuestItem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
class TweenAnimation;
}  // namespace engine

namespace tess {

// The strip that slides down over the top of the game screen when a move has unlocked a quest:
// the unlocked shape and its goal, held for two seconds, then slid back. A second unlock while
// it shows starts it over with the new quest.
class QuestBanner : public engine::Component {
 public:
  static constexpr double HOLDSECONDS = 2;
  // Its centre's place below the top edge: parked out of sight, and shown over the top bar.
  static constexpr float PARKEDY = 140;
  static constexpr float SHOWNY = -150;

  engine::TweenAnimation* mTopBannerAnimation = nullptr;
  engine::SceneObject* mItemParent = nullptr;
  engine::Text* mPriceNameText = nullptr;
  engine::RoutineHandle mShowBannerRoutine;

  void SetShowData(const DataQuestItem& itemData);
  void ShowQuestBanner();
  bool Showing() const { return mShowBannerRoutine.Running(); }

 private:
  void DrawShape(ConfigConst::CONTAINER_TYPE shape);
  engine::Routine ShowBanner();
};

// The banner's objects at the top of `screen`, inactive until a quest unlocks.
QuestBanner* BuildQuestBanner(engine::Engine& e, engine::SceneObject* screen);

}  // namespace tess
