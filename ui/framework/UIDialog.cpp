/*
 * Wraps a view's opening and closing in a chain of animations played by routines. Each routine
 * ends by calling the step that finishes the job: FinishShow, DoAfterClose or DoCloseToJump.
 * Without animations that step runs at once, before the call returns.
 */
#include "ui/framework/UIDialog.h"

#include "engine/tween/TweenAnimation.h"

namespace tess {

void UIDialog::Show(bool playAnim) {
  BeginShow();
  if (playAnim && HasAnims()) opening_ = StartRoutine(PlayOpening(0));
  else FinishShow();
}

void UIDialog::Close(bool playAnim) {
  if (playAnim && HasAnims()) CloseWithAnims(&KV::KVView::DoAfterClose);
  else DoAfterClose();
}

void UIDialog::CloseToJump(bool playAnim) {
  if (playAnim && HasAnims()) CloseWithAnims(&KV::KVView::DoCloseToJump);
  else DoCloseToJump();
}

void UIDialog::CloseWithAnims(void (KV::KVView::*finish)()) {
  if (closing_.Running()) return;
  // Stopping the opening also keeps its FinishShow from running while the view is closing.
  StopRoutine(opening_);
  closing_ = StartRoutine(PlayClosing(finish));
}

engine::Routine UIDialog::PlayOpening(size_t from) {
  for (size_t i = from; i < anims.size(); ++i) {
    // The reference is resolved anew after each wait, since an animation may have been destroyed
    // meanwhile.
    engine::TweenAnimation* anim = anims[i].Get();
    if (!anim) continue;
    anim->DOPlayForward();
    const double seconds = anim->Duration(true);
    co_await engine::WaitSeconds(seconds);
  }
  FinishShow();
}

engine::Routine UIDialog::PlayClosing(void (KV::KVView::*finish)()) {
  // The index is unsigned, so it is tested before it is lowered: three entries are visited as 2,
  // 1, 0.
  for (size_t i = anims.size(); i-- > 0;) {
    engine::TweenAnimation* anim = anims[i].Get();
    if (!anim) continue;
    anim->DOPlayBackwards();
    const double seconds = anim->Duration(true);
    co_await engine::WaitSeconds(seconds);
  }
  (this->*finish)();
}

}  // namespace tess
