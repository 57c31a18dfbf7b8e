/*
 * Connects a floating dialog's close buttons and carries out a jump through its parent.
 */
#include "ui/framework/UIFloatDialog.h"

#include "ui/framework/UIButton.h"

namespace tess {

void UIFloatDialog::Awake() {
  for (const engine::Ref<UIButton>& button : mCloseBtn)
    SetBtnOnClick(button.Get(), [self = engine::Ref<UIFloatDialog>(this)] {
      if (self) self->CloseForBtn();
    });
}

void UIFloatDialog::JumpTo(KV::KVView* targetdialog) {
  KV::KVView* parent = floatParentDialog.Get();
  if (!parent) return;
  // The callback is stored before any dialog closes, because a close without animations reaches
  // DoCloseToJump at once.
  JumpToCallback = [parentRef = floatParentDialog, target = engine::Ref<KV::KVView>(targetdialog)] {
    if (parentRef) parentRef->JumpTo(target.Get());
  };
  // A copy: each dialog signs out of the parent's list as it closes.
  const std::vector<engine::Ref<KV::KVView>> siblings = parent->GetFloatSonDialog();
  // The dialogs close from the last in the list to the first, and just this one plays its
  // animations.
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
    if (KV::KVView* sibling = it->Get()) sibling->CloseToJump(sibling == this);
}

}  // namespace tess
