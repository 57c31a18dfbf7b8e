#pragma once
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "sdk/dialogs/DialogFactory.h"
#include "sdk/dialogs/KVView.h"

namespace engine {
class TweenAnimation;
}

namespace tess {

// A full screen of the game (the game screen is one): it lives in the scene from start to end
// and is only shown and hidden. Its `anims` play forward one after another when it opens and
// backward from the last when it closes; each is waited for its full duration, loops included.
//
//   Show(true)   steps of KVView::Show up to beforeShowCallback; anims[0] forward, wait its
//                duration, anims[1], ...; then afterShowCallback and, a frame later, AfterShow
//   Close(true)  anims[last] backward, wait, ..., anims[0]; then DoAfterClose
//   Show(false), Close(false), or no anims: as a plain KVView. Empty entries are skipped.
//
// A close that starts while the opening still plays stops the opening; a second animated close
// while one is playing is ignored, so the view closes once.
class UIDialog : public KV::KVView {
 public:
  std::vector<engine::Ref<engine::TweenAnimation>> anims;

  // The dialog of class T made from the template `templateName` (T's own name when empty)
  // under `parent`; none, logged, when the template or its T is missing.
  template <class T = UIDialog>
  static T* Create(engine::SceneObject* parent, std::string_view templateName = {}) {
    static_assert(std::is_base_of_v<UIDialog, T>, "Create makes UIDialogs only");
    return KV::CreateDialog<T>(parent, templateName);
  }

  void Show(bool playAnim) override;
  void Close(bool playAnim) override;
  void CloseToJump(bool playAnim) override;

 private:
  bool HasAnims() const { return !anims.empty(); }
  void CloseWithAnims(void (KV::KVView::*finish)());
  engine::Routine PlayOpening(size_t from);
  engine::Routine PlayClosing(void (KV::KVView::*finish)());

  engine::RoutineHandle opening_;
  engine::RoutineHandle closing_;
};

}  // namespace tess
