#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "sdk/dialogs/KVFloatDialog.h"

namespace engine {
class SceneObject;
}

namespace KV {

// The consent dialog: the consent text in a scrolling area and the two answers. It can open only
// while the consent record says it has never been shown, so at most once per installation; the
// record's firstShow is cleared as soon as the dialog has shown, whatever the answer. The back
// key does nothing on it: the player answers with one of the two buttons.
class UIGDPRConfirmDialog : public KVFloatDialog {
 public:
  static constexpr const char* TemplateName = "UIGDPRConfirmDialog";

  engine::Ref<engine::ScrollRect> mScrollRect;
  engine::Ref<engine::Button> mDisagreeBtn;
  engine::Ref<engine::Button> mAgreeBtn;

  // Opens the dialog under `parent` while the record's firstShow holds; none otherwise (or when
  // the template is missing).
  static UIGDPRConfirmDialog* ShowIfFirst(engine::SceneObject* parent);

  void Disagree();
  void Agree();

  void AfterShow() override;

 protected:
  void Awake() override;
  void Update() override {}

 private:
  void Answer(bool agree);
  void EnableScrolling(bool enabled);
};

}  // namespace KV
