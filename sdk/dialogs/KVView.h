#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace KV {

// The base of every screen and dialog: one life cycle, a back-key reaction and the stack of
// floating dialogs over the current top view (CurrentTopDialog).
//
//   Show(playAnim)     activate; fit to the safe area (once); floating: move last among the
//                      siblings; forget sonDialog and floatSonDialog; MakeRelationship (become
//                      the top view, floating: sign in over the old one); run
//                      beforeShowCallback, then afterShowCallback (each cleared as it runs)
//   next frame         BeforeShow(), then AfterShow()  (a UIDialog with opening animations runs
//                      afterShowCallback and AfterShow after its last animation instead)
//   Close(playAnim)    DoAfterClose(): show sonDialog, else parentDialog; run afterCloseCallback
//                      (cleared); AfterClose(); deactivate.  Floating: hand the top back to the
//                      view it floated over and sign out of it; ...; destroy the object
//   back key           the default per-frame step closes the view when nothing floats over it
//
// Every callback property is one-shot: it is cleared before it runs, so it fires at most once
// per assignment and may safely assign a new action from inside itself.
class KVView : public engine::Component {
 public:
  engine::Ref<KVView> parentDialog;
  engine::Ref<KVView> sonDialog;
  // Oldest first. Read it through GetFloatSonDialog, which drops dialogs destroyed without
  // closing (a scene change), so a view is never left paused under a dialog that is gone.
  std::vector<engine::Ref<KVView>> floatSonDialog;
  engine::Callback<> JumpToCallback;
  engine::Callback<> beforeShowCallback;
  engine::Callback<> afterShowCallback;
  engine::Callback<> afterCloseCallback;
  engine::Callback<> afterJumpToCallback;
  bool isAdaptive = false;

  virtual void SignInFloatParentDialog(KVView* parent);
  virtual void SignInFloatSonDialog(KVView* floatson);
  virtual void SignOutFloatSonDialog(KVView* floatson);
  virtual void MakeRelationship();
  virtual void AdaptiveScreen();
  virtual void Show(bool playAnim);
  virtual void BeforeShow() {}
  virtual void AfterShow() {}
  virtual void Close(bool playAnim);
  virtual void DoAfterClose();
  virtual void AfterClose() {}
  virtual void BackKey();
  virtual void JumpTo(KVView* targetdialog);
  virtual void CloseToJump(bool playAnim);
  virtual void DoCloseToJump();
  virtual void DoClose();
  virtual void InitWidgets();

  void SetSonDialog(KVView* son);
  const std::vector<engine::Ref<KVView>>& GetFloatSonDialog();
  void ClearFloatSonDialog() { floatSonDialog.clear(); }
  bool GetDialogActiveSelf() const;
  bool IsShow() const { return GetDialogActiveSelf(); }
  static void SetBtnOnClick(engine::Button* btn, engine::Callback<> onclik);

  // The current top view, or none.
  static KVView* CurrentTop();
  static void SetCurrentTop(KVView* view);

 protected:
  // The default per-frame step: the back key closes the view (BackKey). A screen with its own
  // step overrides this; an empty override makes the back key do nothing on it.
  void Update() override;
  // The back key went down this frame and belongs to this view: a view that was shown, or from
  // which a floating dialog signed out, during this frame was not on top when the key went
  // down, so one press never closes two views whatever order their steps run in.
  bool BackKeyDownForThisView() const;

  // Show's common steps 1 to 5: activate, fit, (floating: last sibling), forget sons, become
  // the top view, run beforeShowCallback and queue BeforeShow for the next frame.
  void BeginShow();
  // The end of a show: run afterShowCallback and queue AfterShow for the next frame.
  void FinishShow();

  // The floating families (KVFloatDialog, UIFloatDialog) keep the view they float over.
  virtual KVView* FloatParent() const { return nullptr; }
  virtual bool IsFloating() const { return false; }
  // A floating dialog's MakeRelationship, DoAfterClose and DoCloseToJump.
  void FloatOverCurrentTop();
  void FloatDoAfterClose();
  void FloatDoCloseToJump();
  // Stops this view's routines and destroys its object at the end of the frame.
  void DestroySelf();

  // Clears `callback`, then runs what it held.
  static void RunOnce(engine::Callback<>& callback);

 private:
  engine::Routine CallNextFrame(void (KVView::*hook)());
  void IgnoreBackKeyThisFrame();

  int64_t backKeyIgnoredFrame_ = -1;
};

}  // namespace KV
