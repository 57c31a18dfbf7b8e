#pragma once
#include <vector>

#include "data/player/DataQuestItem.h"
#include "ui/framework/UIFloatDialog.h"

namespace tess {

class UIQuestItem;
class UIScrollRectController;

// The quest screen: one row per quest, newly unlocked shapes first. Unlike the other floating
// dialogs it lives in the scene from the start (the start-up prepares its rows once, InitWidgets)
// and closing only hides it; each showing binds the rows to the stored quests in display order,
// and each closing hands the rows' squares back to the pool.
//
// Its creation step sets up the scroll controller instead of wiring mCloseBtn, so its close
// buttons are bound by the template; the back key closes it as any floating dialog.
class UIQuest : public UIFloatDialog {
 public:
  static constexpr const char* ROWTEMPLATE = "UIQuestItem";

  UIScrollRectController* mScrollController = nullptr;
  std::vector<DataQuestItem> mAllQuests;
  std::vector<UIQuestItem*> mQuestItemList;

  void InitWidgets() override;
  void CreateItems();
  void BeforeShow() override;
  void DoAfterClose() override;

  // The quests as the screen lists them: unlocked and never selected, unlocked and not in use,
  // in use, locked; each group by id.
  static std::vector<DataQuestItem> DisplayOrder(std::vector<DataQuestItem> quests);
  // Binds row i to quest i of the display order and lets the rows in view refresh.
  void BindRows();
  void RecycleRows();

 protected:
  void Awake() override;

 private:
  static std::vector<DataQuestItem> StoredQuests();
  void SizePage();
};

}  // namespace tess
