#pragma once
#include <string_view>

#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace tess {

class BoardCell;

// One square of a tray piece. Only the parts the board and the deal read are here so far; the
// hit area and the drag behaviour come with the tray pieces' input.
class NewBlock : public engine::Component {
 public:
  // A "NewBlock" template under `parent` when one is registered, else a plain square object.
  static NewBlock* Create(engine::SceneObject* parent);

  void Init(int row, int column, float xcoodinate, float ycoodinate, int typeindex);
  void SetSprite(std::string_view spriteName);
  void SetStar() { mHasStar = true; }
  void SetAlpha(float alpha);
  void ReDeal(int row, int column);

  engine::Image* mFaceImage = nullptr;
  int mRow = 0;
  int mColumn = 0;
  bool mHasStar = false;
  bool isFilled = false;
  int mTypeIndex = -1;
  engine::SpritePtr mInitSprict;
  engine::Ref<BoardCell> mMatchBoardCell;
};

}  // namespace tess
