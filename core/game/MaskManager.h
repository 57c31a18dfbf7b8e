#pragma once
#include <string>

#include "engine/base/Callback.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace tess {

// Darkens the parts of the game screen that are not in play and shows the guide pointers: through
// the tutorial (everything but the board and the tray dimmed) and while a prop is aimed
// (everything but the board dimmed, a pointer showing how to aim). Between boards of the
// tutorial the board itself darkens and brightens again (AnimationBoardmask).
//
// While it guides, the back key does not open the pause dialog.
class MaskManager : public engine::Component {
 public:
  static constexpr float BOARDMASKALPHA = 150.f / 255.f;
  static constexpr float DARKENSECONDS = 2;
  static constexpr float BRIGHTENSECONDS = 0.2f;

  void ResetState();
  void GuidePutBlock();
  void GuideRowProp();
  void GuideBombProp();
  // The tray mask follows the play area's scale (larger on wide screens).
  void AdaptItself(float efficient);
  // The board darkens over two seconds; at its darkest `finishcallback` runs, then it brightens.
  void AnimationBoardmask(engine::Callback<> finishcallback);
  // A line of words over the board saying what to do (the tutorial's boards); empty hides it.
  void ShowTip(const std::string& words);

  // --- scene fields
  engine::SceneObject* mTopMask = nullptr;
  engine::SceneObject* mBottomMask = nullptr;
  engine::SceneObject* mCentermask = nullptr;
  engine::SceneObject* mMaskPlayer = nullptr;
  engine::SceneObject* mRotationMask = nullptr;
  engine::SceneObject* mRowPropMask = nullptr;
  engine::SceneObject* mBombPropMask = nullptr;
  engine::SceneObject* mRowPropGuide = nullptr;
  engine::SceneObject* mBombPropGuide = nullptr;
  engine::Image* mBoardMask = nullptr;
  engine::Text* mTip = nullptr;

  bool isGuiding = false;

 private:
  struct Looks {
    bool top = false, bottom = false, centre = false, player = false, rotation = false, rowProp = false,
         bombProp = false, rowGuide = false, bombGuide = false;
  };
  void Show(const Looks& looks);
  engine::Routine FadeBoardMask(engine::Callback<> finishcallback);
  engine::RoutineHandle boardMaskRoutine_;
};

}  // namespace tess
