/*
 * Shows one quest as a row and handles its controls. SetData copies the quest and draws its shape
 * at once, while UpdateState redraws progress and state only when mCanUpdate is set, a flag the
 * owner of the row raises after binding. A selection goes to DataQuest first, then Reselected
 * reads the result back and forces a refresh. Squares are borrowed from the WidgetPool and must be
 * returned through RecycleSquares.
 */
#include "core/dialogs/UIQuestItem.h"

#include <algorithm>
#include <string>

#include "core/dialogs/GameLinks.h"
#include "core/game/QuestShape.h"
#include "data/player/DataQuest.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "ui/framework/BlockQuest.h"
#include "ui/framework/WidgetPool.h"

namespace tess {

namespace {
// Accepts a missing widget and skips the call when the object is already in the wanted state.
void SetShown(engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

using QT = ConfigConst::QUEST_TYPE;

// The raw percentage of a tally against a price (a price of 0 counts as reached).
int RawPercent(const char* name, int value, int price) {
  engine::Log::Info(std::string(name) + std::to_string(value) + "mPrice = " + std::to_string(price));
  if (price <= 0) return 100;
  // Widened before multiplying, since a tally above about 21 million times 100 would overflow an
  // int. The division drops the fraction, so 199 of 200 gives 99 and 100 appears only when the
  // goal is met.
  return static_cast<int>(static_cast<long long>(value) * 100 / price);
}
}  // namespace

void UIQuestItem::SetData(const DataQuestItem& data) {
  mItemData = data;
  mId = data.mId;
  mPrice = data.mPrice;
  mUnlockType = data.mQuestType;
  mContainerType = data.mContainerType;
  if (mPriceNameText) mPriceNameText->text = QuestShape::GoalText(mUnlockType, mPrice);
  DrawShape();
}

void UIQuestItem::DrawShape() {
  // A row is bound again and again, so the old squares go back first; otherwise two shapes would
  // overlap.
  RecycleSquares();
  WidgetPool* pool = WidgetPool::Instance();
  if (!pool || !mItemParent) return;
  for (const QuestShape::Square& s : QuestShape::Squares(mContainerType)) {
    BlockQuest* square = pool->PopBlockQuest();
    // If the pool yields no square, the shape is drawn without it.
    if (!square) continue;
    square->Init(mItemParent, s.row, s.column, s.x, s.y);
    square->SetSprite(s.sprite);
    blockQuestList.push_back(square);
  }
}

void UIQuestItem::RecycleSquares() {
  // The pool is looked up only when there are squares to return. If it no longer exists, the
  // pointers are simply dropped.
  WidgetPool* pool = blockQuestList.empty() ? nullptr : WidgetPool::Instance();
  for (BlockQuest* square : blockQuestList)
    if (pool) pool->RecycleBlockQuest(square);
  blockQuestList.clear();
}

int UIQuestItem::Progress(const DataQuestItem& item) {
  DataQuest* quests = DataQuest::Instance();
  // Stands in when there is no DataQuest; it must outlive the reference taken on the next line.
  const BigData none;
  const BigData& big = quests ? quests->GetBigData() : none;
  int p = 0;
  switch (item.mQuestType) {
    case QT::StarType: p = RawPercent("star = ", big.maxStar, item.mPrice); break;
    case QT::ScoreType: p = RawPercent("score = ", big.maxScore, item.mPrice); break;
    case QT::RotateType: p = RawPercent("rotate = ", big.maxRotate, item.mPrice); break;
    case QT::VideoType: p = 0; break;
  }
  return std::clamp(p, 0, 100);
}

void UIQuestItem::UpdateState(bool show) {
  if (!show) {
    // Leaves mCanUpdate as it is, so a refresh still due happens when the row comes into view.
    SetShown(mContent, false);
    return;
  }
  SetShown(mContent, true);
  if (!mCanUpdate) return;
  SetShown(mProcessItem, true);
  // Everything optional is hidden first, because the row may have shown a quest in another state
  // before.
  for (engine::SceneObject* o : {mVideoItem, mUse, mInUse, mLock, mMask}) SetShown(o, false);
  const bool video = mUnlockType == QT::VideoType;
  if (video) {
    SetShown(mProcessItem, false);
    SetShown(mVideoItem, true);
  }
  ShowProgress(Progress(mItemData));
  switch (mItemData.mState) {
    case DataQuestItem::LOCKED:
      SetShown(mLock, true);
      SetShown(mMask, true);
      break;
    case DataQuestItem::UNLOCKED: SetShown(mUse, true); break;
    case DataQuestItem::INUSE: SetShown(mInUse, true); break;
    default: break;
  }
  // An unlocked video quest has no tally to show, so the offer gives way to a full bar, replacing
  // the 0 set above.
  if (video && mItemData.mState != DataQuestItem::LOCKED) {
    SetShown(mVideoItem, false);
    SetShown(mProcessItem, true);
    ShowProgress(100);
  }
  mCanUpdate = false;
}

void UIQuestItem::ShowProgress(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (mProcessImage) {
    const float height = mProcessImage->SizeDelta().y;
    // The width is a share of BARWIDTH, which is 266: 50 percent gives 133.
    mProcessImage->SetSizeDelta({static_cast<float>(percent) / 100.f * BARWIDTH, height});
  }
  if (mTextProcess) mTextProcess->text = std::to_string(percent) + "%";
}

// Called by the control shown in the unlocked state: it puts the shape in use.
void UIQuestItem::SelectInUse() {
  if (DataQuest* quests = DataQuest::Instance()) quests->SetItemInuse(mId);
  mItemData.mState = DataQuestItem::INUSE;
  Reselected();
}

// The reverse of SelectInUse, called by the control shown while the shape is in use.
void UIQuestItem::SelectUse() {
  if (DataQuest* quests = DataQuest::Instance()) quests->SetItemUse(mId);
  mItemData.mState = DataQuestItem::UNLOCKED;
  Reselected();
}

// mId serves as the index into the stored list. When it is out of range or there is no store, the
// state set by the caller stands.
void UIQuestItem::Reselected() {
  // The row shows what the store now holds (hasUsed included), not its own guess of it.
  if (DataQuest* quests = DataQuest::Instance())
    if (mId >= 0 && mId < static_cast<int>(quests->GetQuestList().size())) mItemData = quests->GetQuestList()[mId];
  // Without this, UpdateState would return before redrawing anything.
  mCanUpdate = true;
  UpdateState(true);
}

void UIQuestItem::UnlockVideoItem() {
  engine::Ref<UIQuestItem> self(this);
  // The row may be gone when the video ends, hence the check. A paid video puts the shape straight
  // into use, and the event counts quests from 1, so id 4 is sent as "5".
  GameLinks::ShowVideoToPay([self] {
    if (!self) return;
    self->SelectInUse();
    SetShown(self->mProcessItem, true);
    self->ShowProgress(100);
    GameLinks::SendEvent("ADStatistics_UnlockQuestItem", std::to_string(self->mId + 1));
  });
}

}  // namespace tess
