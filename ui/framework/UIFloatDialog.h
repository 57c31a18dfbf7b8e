#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "ui/framework/UIDialog.h"

namespace tess {

class UIButton;

// A dialog of the game made from a template when it opens and destroyed when it closes: shown
// over the current top view with the animations of a UIDialog, never fitted to the safe area.
//
// Its creation step (Awake) wires every button of mCloseBtn to CloseForBtn. A template builder
// therefore makes the dialog's root inactive, adds the components and sets their fields, and
// leaves the activation to Show; a subclass with a creation step of its own replaces this one
// and binds its close buttons itself.
class UIFloatDialog : public UIDialog {
 public:
  engine::Ref<KV::KVView> floatParentDialog;
  std::vector<engine::Ref<UIButton>> mCloseBtn;

  void CloseForBtn() { Close(true); }

  void SignInFloatParentDialog(KV::KVView* parent) override { floatParentDialog = parent; }
  void MakeRelationship() override { FloatOverCurrentTop(); }
  void AdaptiveScreen() override {}
  void DoAfterClose() override { FloatDoAfterClose(); }
  // Every floating dialog of the parent closes at once, this one with its animations; then the
  // parent closes for the jump and shows `targetdialog`. Ignored without a parent.
  void JumpTo(KV::KVView* targetdialog) override;
  void DoCloseToJump() override { FloatDoCloseToJump(); }

 protected:
  void Awake() override;
  KV::KVView* FloatParent() const override { return floatParentDialog.Get(); }
  bool IsFloating() const override { return true; }
};

}  // namespace tess
