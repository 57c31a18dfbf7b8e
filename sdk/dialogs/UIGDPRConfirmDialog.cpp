/*
 * Asks for consent and records the choice. ShowIfFirst creates and shows the dialog, Awake locks
 * the scrolling and wires both buttons, and AfterShow clears the first-show flag and unlocks the
 * text. Either button ends in Answer, which writes the choice before it closes the dialog.
 */
#include "sdk/dialogs/UIGDPRConfirmDialog.h"

#include "sdk/dialogs/DataGDPRConfirm.h"

namespace KV {

UIGDPRConfirmDialog* UIGDPRConfirmDialog::ShowIfFirst(engine::SceneObject* parent) {
  DataGDPRConfirm* data = DataGDPRConfirm::Instance();
  if (!data || !data->GetGDPRFirstShow()) return nullptr;
  UIGDPRConfirmDialog* dialog = Create<UIGDPRConfirmDialog>(parent, TemplateName);
  if (dialog) dialog->Show(true);
  return dialog;
}

void UIGDPRConfirmDialog::Awake() {
  // The text stays still until the dialog has shown, so a finger resting on it cannot fling it.
  EnableScrolling(false);
  SetBtnOnClick(mDisagreeBtn.Get(), [this] { Disagree(); });
  SetBtnOnClick(mAgreeBtn.Get(), [this] { Agree(); });
}

void UIGDPRConfirmDialog::AfterShow() {
  // Cleared here and not in ShowIfFirst, so a dialog that was created but never got this far can
  // still open next time.
  if (DataGDPRConfirm* data = DataGDPRConfirm::Instance()) data->SetGDPRFirstShow(false);
  EnableScrolling(true);
}

void UIGDPRConfirmDialog::Disagree() { Answer(false); }

void UIGDPRConfirmDialog::Agree() { Answer(true); }

void UIGDPRConfirmDialog::Answer(bool agree) {
  if (DataGDPRConfirm* data = DataGDPRConfirm::Instance()) data->SetGDPRAgreeState(agree);
  Close(true);
}

void UIGDPRConfirmDialog::EnableScrolling(bool enabled) {
  if (mScrollRect) mScrollRect->SetEnabled(enabled);
}

}  // namespace KV
