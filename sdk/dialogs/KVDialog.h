#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "sdk/dialogs/DialogFactory.h"
#include "sdk/dialogs/ReadyState.h"

namespace engine {
class Animator;
}

namespace KV {

// A self-contained dialog driven by the engine's animator ("Open" and "Close" states) and its
// own ReadyState machine; not a KVView. A step that sets a new state runs that state's step at
// once, so Show and Close run until a state has to wait:
//
//   Show:  READY (activate, beforeShowCallback, BeforeShow) -> OPEN_ANIM_START
//          -> OPEN_ANIM_PLAYING: with an animator and isPlayAnim, play "Open" and wait
//          -> OPEN_ANIM_COMPLETE (last sibling, IDLE, AfterShow, afterShowCallback)
//   Close: WILL_CLOSE (beforeCloseCallback, BeforeClose) -> CLOSE_ANIM_START
//          -> CLOSE_ANIM_PLAYING: with an animator and isPlayAnim, play "Close" and wait
//          -> CLOSE_ANIM_COMPLETE -> HIDDEN (deactivate, IDLE), AfterClose, afterCloseCallback
//
// The waits are checked every frame after all updates (LateUpdate): they end once the
// animator's current state is no longer the awaited one or has reached its end. The callbacks
// are kept after they run.
class KVDialog : public engine::Component {
 public:
  static constexpr const char* OPEN_ANIM_NAME = "Open";
  static constexpr const char* CLOSE_ANIM_NAME = "Close";

  engine::Ref<engine::Animator> anim;
  ReadyState state = ReadyState::IDLE;
  bool isPlayAnim = true;
  engine::Callback<> beforeShowCallback;
  engine::Callback<> afterShowCallback;
  engine::Callback<> beforeCloseCallback;
  engine::Callback<> afterCloseCallback;

  template <class T = KVDialog>
  static T* Create(engine::SceneObject* parent, std::string_view templateName = {}) {
    static_assert(std::is_base_of_v<KVDialog, T>, "Create makes KVDialogs only");
    return CreateDialog<T>(parent, templateName);
  }

  // Ignored while already READY (Close: while WILL_CLOSE).
  void Show(bool playAnim);
  void Close(bool playAnim);
  // Plays the animator state `st` when there is an animator.
  void PlayAnim(std::string_view st);
  // Sets `st` when it differs from the current state and, with isUpdate, runs its step at once.
  void ChangeReadyState(ReadyState st, bool isUpdate);
  bool GetDialogActiveSelf() const;

  virtual void BeforeShow() {}
  virtual void AfterShow() {}
  virtual void BeforeClose() {}
  virtual void AfterClose() {}

 protected:
  void LateUpdate() override;

 private:
  void Advance();
  void StartAnimation(const char* name);
  bool StillPlaying(const char* name) const;
  static void Run(const engine::Callback<>& callback);
};

}  // namespace KV
