#include "core/game/NewBlock.h"

#include <string>

#include "core/game/BlockSprites.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

namespace tess {

NewBlock* NewBlock::Create(engine::SceneObject* parent) {
  engine::Engine& engine = parent->GetEngine();
  engine::SceneObject* object = nullptr;
  if (engine.GetTemplates().Has("NewBlock")) {
    object = engine.GetTemplates().Instantiate(engine, "NewBlock", parent);
  } else {
    object = engine.GetScene().CreateRectObject("NewBlock", parent);
    object->AddComponent<NewBlock>()->mFaceImage = object->AddComponent<engine::Image>();
  }
  if (!object) return nullptr;
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale(engine::Vec3::One());
  object->SetLocalRotation(0);
  return object->GetComponent<NewBlock>();
}

void NewBlock::Init(int row, int column, float xcoodinate, float ycoodinate, int typeindex) {
  mHasStar = false;
  isFilled = false;
  mTypeIndex = typeindex;
  GetSceneObject()->SetAnchoredPosition({xcoodinate, ycoodinate});
  ReDeal(row, column);
  if (mFaceImage) mFaceImage->color = engine::Color::White();
  GetSceneObject()->SetSizeDelta({80, 80});
}

void NewBlock::SetSprite(std::string_view spriteName) {
  mInitSprict = FindBlockSprite(GetEngine(), spriteName);
  if (mFaceImage) {
    mFaceImage->color = engine::Color::White();
    mFaceImage->sprite = mInitSprict;
  }
}

void NewBlock::SetAlpha(float alpha) {
  if (alpha < 0 || alpha > 1 || !mFaceImage) return;
  mFaceImage->color.a = alpha;
}

void NewBlock::ReDeal(int row, int column) {
  mRow = row;
  mColumn = column;
  GetSceneObject()->SetName("Block-" + std::to_string(row) + "-" + std::to_string(column));
}

}  // namespace tess
