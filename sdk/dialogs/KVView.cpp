/*
 * Runs the life cycle shared by screens and dialogs: showing, closing, jumping to another view and
 * reacting to the back key. Show and Close reach the virtual steps MakeRelationship and
 * DoAfterClose, which a floating dialog points at the Float functions here. The shared state is
 * the current top view in CurrentTopDialog plus each view's links to its parent, son and floating
 * sons. The callbacks run through RunOnce, and the frame number kept by IgnoreBackKeyThisFrame
 * stops one key press from acting on two views.
 */
#include "sdk/dialogs/KVView.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "sdk/dialogs/CurrentTopDialog.h"

namespace KV {

// --- the top view

KVView* KVView::CurrentTop() {
  CurrentTopDialog* top = CurrentTopDialog::Instance();
  return top ? top->mCurrentTopDialog.Get() : nullptr;
}

void KVView::SetCurrentTop(KVView* view) {
  if (CurrentTopDialog* top = CurrentTopDialog::Instance()) top->mCurrentTopDialog = view;
}

// --- floating sons

void KVView::SignInFloatParentDialog(KVView*) {}

void KVView::SignInFloatSonDialog(KVView* floatson) {
  if (!floatson) return;
  floatson->SignInFloatParentDialog(this);
  // A dialog shown again over the same view signs in twice, so it is added only if it is not in
  // the list yet.
  if (std::find(floatSonDialog.begin(), floatSonDialog.end(), floatson) == floatSonDialog.end())
    floatSonDialog.emplace_back(floatson);
}

void KVView::SignOutFloatSonDialog(KVView* floatson) {
  const auto removed = std::erase_if(floatSonDialog, [floatson](const engine::Ref<KVView>& son) {
    return son.Get() == floatson;
  });
  // Only a real removal blocks the key, so a call for a dialog that was not in the list changes
  // nothing.
  if (removed > 0) IgnoreBackKeyThisFrame();
}

const std::vector<engine::Ref<KVView>>& KVView::GetFloatSonDialog() {
  std::erase_if(floatSonDialog, [](const engine::Ref<KVView>& son) { return !son; });
  return floatSonDialog;
}

void KVView::SetSonDialog(KVView* son) {
  sonDialog = son;
  if (son) son->parentDialog = this;
}

// --- show

void KVView::MakeRelationship() { SetCurrentTop(this); }

void KVView::AdaptiveScreen() {
  if (isAdaptive) return;
  const engine::ScreenInfo& screen = GetEngine().Screen();
  // Without a screen size the division below has no meaning. isAdaptive stays false, so the next
  // show tries again.
  if (screen.width <= 0 || screen.height <= 0) return;
  engine::SceneObject* object = GetSceneObject();
  if (!object->IsRect()) object->MakeRect();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const engine::Rect& safe = screen.safeArea;
  // The anchors are fractions of the screen: on a 2400 high screen with a safe area from 60 to
  // 2280, they become 0.025 and 0.95.
  object->Rt().anchorMin = {safe.xMin() / w, safe.yMin() / h};
  object->Rt().anchorMax = {safe.xMax() / w, safe.yMax() / h};
  isAdaptive = true;
}

void KVView::Show(bool) {
  BeginShow();
  FinishShow();
}

void KVView::BeginShow() {
  engine::SceneObject* object = GetSceneObject();
  object->SetActive(true);
  AdaptiveScreen();
  if (IsFloating()) object->SetAsLastSibling();
  // The sons are forgotten on every show, so a son set before Show is lost. Set it afterwards or
  // in beforeShowCallback.
  sonDialog.Reset();
  floatSonDialog.clear();
  IgnoreBackKeyThisFrame();
  MakeRelationship();
  RunOnce(beforeShowCallback);
  StartRoutine(CallNextFrame(&KVView::BeforeShow));
}

void KVView::FinishShow() {
  RunOnce(afterShowCallback);
  StartRoutine(CallNextFrame(&KVView::AfterShow));
}

engine::Routine KVView::CallNextFrame(void (KVView::*hook)()) {
  co_await engine::NextFrame();
  (this->*hook)();
}

// --- close

void KVView::Close(bool) { DoAfterClose(); }

void KVView::DoAfterClose() {
  // The next view is shown first, so afterCloseCallback and AfterClose already find it on top.
  if (sonDialog) sonDialog->Show(true);
  else if (parentDialog) parentDialog->Show(true);
  RunOnce(afterCloseCallback);
  AfterClose();
  GetSceneObject()->SetActive(false);
}

void KVView::BackKey() {
  if (GetFloatSonDialog().empty()) Close(true);
}

void KVView::DoClose() { BackKey(); }

void KVView::InitWidgets() { GetSceneObject()->SetActive(false); }

// --- jumps

void KVView::JumpTo(KVView* targetdialog) {
  // The Ref lets the jump skip a target destroyed in the meantime. Any JumpToCallback set earlier
  // is replaced.
  JumpToCallback = [target = engine::Ref<KVView>(targetdialog)] {
    if (target) target->Show(true);
  };
  CloseToJump(true);
}

void KVView::CloseToJump(bool) { DoCloseToJump(); }

// Unlike a close, a jump shows neither son nor parent and leaves afterCloseCallback alone.
void KVView::DoCloseToJump() {
  RunOnce(JumpToCallback);
  RunOnce(afterJumpToCallback);
  AfterClose();
  GetSceneObject()->SetActive(false);
}

// --- floating families

void KVView::FloatOverCurrentTop() {
  KVView* top = CurrentTop();
  // Showing the top dialog again must not make it float over itself.
  if (top && top != this) {
    engine::Log::Info("CurrentTopDialog.Instance.mCurrentTopDialog = " + top->Name());
    top->SignInFloatSonDialog(this);
  }
  // This must follow the sign-in, which needs the old top view. With no old top the dialog gets no
  // float parent here.
  SetCurrentTop(this);
}

void KVView::FloatDoAfterClose() {
  if (KVView* parent = FloatParent()) {
    // The parent is on top again before the callbacks run, so a dialog opened from one of them
    // floats over the parent and not over this dying dialog.
    SetCurrentTop(parent);
    parent->SignOutFloatSonDialog(this);
  }
  RunOnce(afterCloseCallback);
  AfterClose();
  DestroySelf();
}

void KVView::FloatDoCloseToJump() {
  // The top view is not handed back here; a target shown by JumpToCallback takes its place through
  // its own MakeRelationship.
  if (KVView* parent = FloatParent()) parent->SignOutFloatSonDialog(this);
  RunOnce(JumpToCallback);
  RunOnce(afterJumpToCallback);
  AfterClose();
  DestroySelf();
}

void KVView::DestroySelf() {
  // A destroyed object still walks its routines until the end of the frame; hooks queued by a
  // show must not reach a dialog that is already gone.
  StopAllRoutines();
  GetSceneObject()->GetScene().Destroy(GetSceneObject());
}

// --- helpers

bool KVView::GetDialogActiveSelf() const { return GetSceneObject()->ActiveSelf(); }

void KVView::SetBtnOnClick(engine::Button* btn, engine::Callback<> onclik) {
  if (btn) btn->onClick.AddListener(std::move(onclik));
}

void KVView::RunOnce(engine::Callback<>& callback) {
  engine::Callback<> action = std::move(callback);
  // Cleared explicitly, because a move need not leave its source empty.
  callback = nullptr;
  if (action) action();
}

void KVView::Update() {
  if (BackKeyDownForThisView()) BackKey();
}

bool KVView::BackKeyDownForThisView() const {
  engine::Engine& engine = GetEngine();
  // A view shown in frame 120 ignores a key that went down in frame 120 and reacts again from 121.
  return engine.GetInput().BackKeyDown() &&
         engine.GetClock().FrameCount() != backKeyIgnoredFrame_;
}

void KVView::IgnoreBackKeyThisFrame() { backKeyIgnoredFrame_ = GetEngine().GetClock().FrameCount(); }

}  // namespace KV
