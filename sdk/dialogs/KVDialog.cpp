/*
 * Drives a dialog through its show and close steps. ChangeReadyState stores a state and Advance
 * runs its step, which may set the next one, so a call without animation goes through the whole
 * chain before it returns. With an animation the chain stops in a playing state, and LateUpdate
 * resumes it once StillPlaying answers false. Show and Close share isPlayAnim, which is read only
 * when the animation step is reached.
 */
#include "sdk/dialogs/KVDialog.h"

#include "engine/ui/Animator.h"

namespace KV {

const char* ReadyStateName(ReadyState state) {
  switch (state) {
    case ReadyState::IDLE: return "IDLE";
    case ReadyState::READY: return "READY";
    case ReadyState::OPEN_ANIM_START: return "OPEN_ANIM_START";
    case ReadyState::OPEN_ANIM_PLAYING: return "OPEN_ANIM_PLAYING";
    case ReadyState::OPEN_ANIM_COMPLETE: return "OPEN_ANIM_COMPLETE";
    case ReadyState::WILL_CLOSE: return "WILL_CLOSE";
    case ReadyState::CLOSE_ANIM_START: return "CLOSE_ANIM_START";
    case ReadyState::CLOSE_ANIM_PLAYING: return "CLOSE_ANIM_PLAYING";
    case ReadyState::CLOSE_ANIM_COMPLETE: return "CLOSE_ANIM_COMPLETE";
    case ReadyState::HIDDEN: return "HIDDEN";
  }
  // Reached only by a value that is not one of the named states.
  return "?";
}

void KVDialog::Show(bool playAnim) {
  // The animator stays off until StartAnimation enables it, so a show without animation leaves it
  // disabled.
  if (anim) anim->SetEnabled(false);
  isPlayAnim = playAnim;
  // READY lasts only while its own step runs, so this ignores a Show made from beforeShowCallback
  // or BeforeShow; a Show on an open, idle dialog runs the sequence again.
  if (state != ReadyState::READY) ChangeReadyState(ReadyState::READY, true);
}

void KVDialog::Close(bool playAnim) {
  if (anim) anim->SetEnabled(false);
  isPlayAnim = playAnim;
  if (state != ReadyState::WILL_CLOSE) ChangeReadyState(ReadyState::WILL_CLOSE, true);
}

void KVDialog::PlayAnim(std::string_view st) {
  if (anim) anim->Play(st);
}

void KVDialog::ChangeReadyState(ReadyState st, bool isUpdate) {
  if (st == state) return;
  state = st;
  if (isUpdate) Advance();
}

bool KVDialog::GetDialogActiveSelf() const { return GetSceneObject()->ActiveSelf(); }

void KVDialog::Advance() {
  switch (state) {
    case ReadyState::READY:
      GetSceneObject()->SetActive(true);
      Run(beforeShowCallback);
      BeforeShow();
      ChangeReadyState(ReadyState::OPEN_ANIM_START, true);
      break;
    case ReadyState::OPEN_ANIM_START:
      ChangeReadyState(ReadyState::OPEN_ANIM_PLAYING, false);
      if (anim && isPlayAnim) StartAnimation(OPEN_ANIM_NAME);
      else ChangeReadyState(ReadyState::OPEN_ANIM_COMPLETE, true);
      break;
    case ReadyState::OPEN_ANIM_COMPLETE:
      GetSceneObject()->SetAsLastSibling();
      // IDLE is set before the hook and callback run, so a Close made from either starts from a
      // settled state.
      ChangeReadyState(ReadyState::IDLE, false);
      AfterShow();
      Run(afterShowCallback);
      break;
    case ReadyState::WILL_CLOSE:
      Run(beforeCloseCallback);
      BeforeClose();
      ChangeReadyState(ReadyState::CLOSE_ANIM_START, true);
      break;
    case ReadyState::CLOSE_ANIM_START:
      if (anim && isPlayAnim) {
        StartAnimation(CLOSE_ANIM_NAME);
        ChangeReadyState(ReadyState::CLOSE_ANIM_PLAYING, false);
      } else {
        ChangeReadyState(ReadyState::CLOSE_ANIM_COMPLETE, true);
      }
      break;
    case ReadyState::CLOSE_ANIM_COMPLETE:
      // This nested call hides the object and returns the state to IDLE before AfterClose and the
      // callback run, so the callback can call Show again without the dialog being deactivated
      // afterwards.
      ChangeReadyState(ReadyState::HIDDEN, true);
      AfterClose();
      Run(afterCloseCallback);
      break;
    case ReadyState::HIDDEN:
      GetSceneObject()->SetActive(false);
      ChangeReadyState(ReadyState::IDLE, false);
      break;
    case ReadyState::IDLE:
    case ReadyState::OPEN_ANIM_PLAYING:
    case ReadyState::CLOSE_ANIM_PLAYING:
      break;  // waiting: LateUpdate checks the animation
  }
}

void KVDialog::LateUpdate() {
  if (state == ReadyState::OPEN_ANIM_PLAYING && !StillPlaying(OPEN_ANIM_NAME))
    ChangeReadyState(ReadyState::OPEN_ANIM_COMPLETE, true);
  else if (state == ReadyState::CLOSE_ANIM_PLAYING && !StillPlaying(CLOSE_ANIM_NAME))
    ChangeReadyState(ReadyState::CLOSE_ANIM_COMPLETE, true);
}

void KVDialog::StartAnimation(const char* name) {
  anim->SetEnabled(true);
  PlayAnim(name);
}

bool KVDialog::StillPlaying(const char* name) const {
  // Without an animator nothing can be awaited, so a wait ends at the next check.
  if (!anim) return false;
  const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  // A normalizedTime of 0.6 in the named state keeps waiting; 1.0 ends the wait.
  return info.IsName(name) && info.normalizedTime < 1;
}

void KVDialog::Run(const engine::Callback<>& callback) {
  // A copy: the action may assign a new one to the very property it runs from.
  if (engine::Callback<> action = callback) action();
}

}  // namespace KV
