#pragma once
#include <string_view>
#include <type_traits>

#include "sdk/dialogs/DialogFactory.h"
#include "sdk/dialogs/KVView.h"

namespace KV {

// The SDK's floating dialog: made from a template when it opens (Create), shown over the
// current top view, destroyed when it closes. It has no animations and is never fitted to the
// safe area (its parent, the canvas, already is).
class KVFloatDialog : public KVView {
 public:
  // The view this dialog floats over.
  engine::Ref<KVView> floatParentDialog;

  // The dialog of class T made from the template `templateName` (T's own name when empty)
  // under `parent`; none, logged, when the template or its T is missing.
  template <class T = KVFloatDialog>
  static T* Create(engine::SceneObject* parent, std::string_view templateName = {}) {
    static_assert(std::is_base_of_v<KVFloatDialog, T>, "Create makes KVFloatDialogs only");
    return CreateDialog<T>(parent, templateName);
  }

  void SignInFloatParentDialog(KVView* parent) override { floatParentDialog = parent; }
  void MakeRelationship() override { FloatOverCurrentTop(); }
  void AdaptiveScreen() override {}
  void DoAfterClose() override { FloatDoAfterClose(); }
  // Leaves the view it floated over and is destroyed, like every floating dialog that closes.
  void DoCloseToJump() override { FloatDoCloseToJump(); }

 protected:
  KVView* FloatParent() const override { return floatParentDialog.Get(); }
  bool IsFloating() const override { return true; }
};

}  // namespace KV
