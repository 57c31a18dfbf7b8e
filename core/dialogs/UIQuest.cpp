#include "core/dialogs/UIQuest.h"

#include <algorithm>
#include <string>

#include "core/dialogs/UIQuestItem.h"
#include "data/player/DataQuest.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Templates.h"
#include "ui/framework/UIScrollRectController.h"

namespace tess {

namespace {
// The display group of a quest: 0 unlocked and never selected, 1 unlocked, 2 in use, 3 locked.
int Group(const DataQuestItem& q) {
  if (q.mState == DataQuestItem::UNLOCKED) return q.hasUsed ? 1 : 0;
  if (q.mState == DataQuestItem::INUSE) return 2;
  return 3;
}
}  // namespace

void UIQuest::Awake() {
  if (mScrollController) mScrollController->SetMaxPageNum(1);
}

void UIQuest::InitWidgets() {
  engine::SceneObject* self = GetSceneObject();
  self->SetActive(true);
  CreateItems();
  self->SetActive(false);
}

std::vector<DataQuestItem> UIQuest::StoredQuests() {
  // DataQuest answers its default list for a stored one that is not the 19 quests.
  DataQuest* quests = DataQuest::Instance();
  return quests ? quests->GetQuestList() : DataQuest::InitialQuestList();
}

void UIQuest::CreateItems() {
  if (!mQuestItemList.empty() || !mScrollController || mScrollController->GetPages().empty()) return;
  mAllQuests = StoredQuests();
  engine::SceneObject* page = mScrollController->GetPages().front();
  engine::Engine& e = GetEngine();
  const float pitch = mScrollController->verticalItemHeight + mScrollController->verticalitemHeightSpacing;
  for (size_t i = 0; i < mAllQuests.size(); ++i) {
    engine::SceneObject* o = e.GetTemplates().Instantiate(e, ROWTEMPLATE, page);
    UIQuestItem* row = o ? o->GetComponent<UIQuestItem>() : nullptr;
    if (!row) {
      engine::Log::Error("UIQuest: the row template makes no UIQuestItem");
      return;
    }
    // Row i is always the i-th from the top (each showing re-binds the rows in display order),
    // so a script can name it.
    o->SetName("Row" + std::to_string(i));
    o->SetLocalPosition({0, 0, 0});
    o->SetLocalScale(engine::Vec3::One());
    o->SetAnchoredPosition({0, -mScrollController->verticalItemHeight / 2 - pitch * static_cast<float>(i)});
    row->SetData(mAllQuests[i]);
    mQuestItemList.push_back(row);
  }
  SizePage();
  RecycleRows();
}

void UIQuest::SizePage() {
  if (!mScrollController || mScrollController->GetPages().empty()) return;
  engine::SceneObject* page = mScrollController->GetPages().front();
  const float pitch = mScrollController->verticalItemHeight + mScrollController->verticalitemHeightSpacing;
  page->SetSizeDelta({page->SizeDelta().x, pitch * static_cast<float>(mQuestItemList.size())});
}

std::vector<DataQuestItem> UIQuest::DisplayOrder(std::vector<DataQuestItem> quests) {
  std::stable_sort(quests.begin(), quests.end(), [](const DataQuestItem& a, const DataQuestItem& b) {
    const int ga = Group(a), gb = Group(b);
    return ga != gb ? ga < gb : a.mId < b.mId;
  });
  return quests;
}

void UIQuest::BeforeShow() {
  if (mScrollController) {
    mScrollController->SetPageNum(1);
    mScrollController->LocateTargetVerticalItem(0, 0, false, false);
  }
  BindRows();
  engine::Ref<UIQuest> self(this);
  engine::Callback<> existing = std::move(afterCloseCallback);
  afterCloseCallback = [self, existing = std::move(existing)] {
    if (existing) existing();
    if (self) self->RecycleRows();
  };
}

void UIQuest::BindRows() {
  mAllQuests = DisplayOrder(StoredQuests());
  const size_t n = std::min(mAllQuests.size(), mQuestItemList.size());
  for (size_t i = 0; i < n; ++i) {
    mQuestItemList[i]->SetData(mAllQuests[i]);
    mQuestItemList[i]->mCanUpdate = true;
  }
  // The pass that placed the list ran before the rows were bound; the rows in view refresh now.
  if (mScrollController) mScrollController->UpdateVisibleItems();
}

void UIQuest::RecycleRows() {
  for (UIQuestItem* row : mQuestItemList) row->RecycleSquares();
}

void UIQuest::DoAfterClose() {
  // A floating dialog's close, except that the screen stays in the scene, hidden.
  if (KV::KVView* parent = FloatParent()) {
    SetCurrentTop(parent);
    parent->SignOutFloatSonDialog(this);
  }
  RunOnce(afterCloseCallback);
  AfterClose();
  GetSceneObject()->SetActive(false);
}

}  // namespace tess
