#pragma once
#include <string_view>

#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class CircleCollider2D;
class Image;
}  // namespace engine

namespace tess {

class BoardCell;

// One square of a tray piece: its place in the piece's matrix, its picture, and, while the piece
// is dragged, the board cell it floats over.
class NewBlock : public engine::Component {
 public:
  static constexpr float TIGHTSIZE = 80;  // at rest: the squares touch
  static constexpr float LOOSESIZE = 68;  // dragged: the squares stand apart

  // The "NewBlock" template under `parent`, local position zero, scale one, no rotation.
  static NewBlock* Create(engine::SceneObject* parent);

  void Init(int row, int column, float xcoodinate, float ycoodinate, int typeindex);
  // Face white and opaque with the named sprite of the block set, remembered as mInitSprict.
  void SetSprite(std::string_view spriteName);
  void SetStar() { mHasStar = true; }
  // Ignored outside 0..1.
  void SetAlpha(float alpha);
  void SetTight();
  void SetLoose();
  void OpenCollider();
  void CloseCollider();
  void ReDeal(int row, int column);
  // Which board cell lies under the square: a free cell makes it filled; another hit area of the
  // board layer leaves the last answer as it was; nothing (or an occupied or closed cell) clears it.
  void CheckMatch();

  engine::Image* mFaceImage = nullptr;
  engine::CircleCollider2D* mCircleCollider = nullptr;
  int mRow = 0;
  int mColumn = 0;
  bool mHasStar = false;
  bool isFilled = false;
  int mTypeIndex = -1;
  engine::SpritePtr mInitSprict;
  engine::Ref<BoardCell> mMatchBoardCell;
};

}  // namespace tess
