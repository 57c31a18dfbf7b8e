#pragma once
#include <vector>

#include "core/config/Define.h"
#include "core/model/BoundInt.h"
#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace tess {

class BoardCell;
class UIGame;

// One prop's stock on the game screen (the row clearer or the bomb), with its button looks:
// usable, greyed at stock 0, or offering a video; and the tip that invites its use when no
// piece fits.
class PropManager : public engine::Component {
 public:
  void Init(int enery, int max, Define::PropType type);
  // Shows the stock and the look that goes with it; the tip and the video offer go off.
  void UpdateState();
  // Stock + 1, capped at the limit; the quest tally counts the gain even when the cap drops it.
  void AddEnery();
  void UseProp();
  // A gained prop: the stock rises at once; when the gain reaches the button, its particles
  // play, the button shows the stock and `tutrialCallback` runs.
  void AnimationGainProp(bool isRowProp, engine::Vec3 originalPosition, engine::Callback<> tutrialCallback);
  void TipNoPlacement(bool tip);
  void IntelligentOpenVideoButton();
  void CloseVideoButton();
  void ResetState();
  // Marks what the aimed prop would clear around the board cell under the finger, if any.
  void CheckMatchRemove(engine::Vec2 clickPosition);

  static constexpr engine::Vec2 RESTPOSITION{-100, 0};

  int MMAX = 2;
  // The stock: the game record's row-clearer or bomb count once the game screen binds it.
  BoundInt mEneryCount;
  Define::PropType mType = Define::PropType::PropNone;

  // --- scene fields
  engine::ParticleSystem* mEneryParticle1 = nullptr;
  engine::ParticleSystem* mEneryParticle2 = nullptr;
  engine::Text* mAvailableCount = nullptr;
  engine::SceneObject* mDestinationTransform = nullptr;
  engine::SceneObject* mVideoObject = nullptr;
  engine::SceneObject* mOpenObject = nullptr;
  engine::SceneObject* mMask = nullptr;
  engine::SceneObject* mTipParticle = nullptr;

  // --- aiming state
  std::vector<BoardCell*> matchBoardCellList;
  engine::Ref<BoardCell> mMatchBoardCell;
  bool isMatched = false;
  bool isClickToPoint = false;
  engine::Vec2 endDragPosition = RESTPOSITION;

 protected:
  // Aiming: while this prop is aimed, a finger held over the board marks its target and the
  // release fires it there; a release that marks nothing keeps the prop aimed.
  void LateUpdate() override;

 private:
  UIGame* Game() const;
  void Arrive(const engine::Callback<>& tutrialCallback);
  void HideMarks();
  void Fire();
};

}  // namespace tess
