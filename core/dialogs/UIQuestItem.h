#pragma once
#include <vector>

#include "data/player/DataQuestItem.h"
#include "ui/framework/UIItem.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace tess {

class BlockQuest;

// One row of the quest screen: the shape its quest unlocks (squares lent by the WidgetPool), the
// goal, the progress towards it, and by the quest's state the lock, or the control that puts the
// shape in use, or the one that takes it out of use. The video quest's row offers a video.
//
// Binding (SetData) is cheap; the row's costly refresh waits for the first visibility pass that
// finds it in view after a binding or a selection (mCanUpdate), so showing the screen refreshes
// only the rows on screen.
class UIQuestItem : public UIItem {
 public:
  static constexpr float BARWIDTH = 280 * 0.95f;  // the bar at 100 %

  // --- widgets
  engine::SceneObject* mItemParent = nullptr;
  engine::SceneObject* mLock = nullptr;
  engine::SceneObject* mMask = nullptr;
  engine::SceneObject* mUse = nullptr;
  engine::SceneObject* mInUse = nullptr;
  engine::SceneObject* mProcessItem = nullptr;
  engine::SceneObject* mProcessImage = nullptr;
  engine::Text* mTextProcess = nullptr;
  engine::SceneObject* mVideoItem = nullptr;
  engine::Text* mPriceNameText = nullptr;

  // --- data
  int mId = 0;
  int mPrice = 0;
  ConfigConst::QUEST_TYPE mUnlockType = ConfigConst::QUEST_TYPE::StarType;
  ConfigConst::CONTAINER_TYPE mContainerType = ConfigConst::CONTAINER_TYPE::NONE;
  DataQuestItem mItemData;
  bool mCanUpdate = false;
  std::vector<BlockQuest*> blockQuestList;

  void SetData(const DataQuestItem& data);
  void UpdateState(bool show) override;
  // Hands the row's squares back to the pool.
  void RecycleSquares();

  // --- the row's controls
  void SelectInUse();
  void SelectUse();
  void UnlockVideoItem();

  // The percentage the row shows for a quest: its all-time tally against the price, capped at
  // 100; the video quest shows 0 until it is unlocked.
  static int Progress(const DataQuestItem& item);

 private:
  void DrawShape();
  void ShowProgress(int percent);
  void Reselected();
};

}  // namespace tess
