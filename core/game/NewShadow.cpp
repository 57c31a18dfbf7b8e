#include "core/game/NewShadow.h"

#include <string>

#include "core/game/GameTemplates.h"
#include "engine/runtime/Engine.h"

namespace tess {

NewShadow* NewShadow::Create(engine::SceneObject* parent) {
  engine::SceneObject* object = InstantiateGameTemplate(parent->GetEngine(), "NewShadow", parent);
  if (!object) return nullptr;
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale(engine::Vec3::One());
  object->SetLocalRotation(0);
  return object->GetComponent<NewShadow>();
}

void NewShadow::Init(int row, int column, float xcoodinate, float ycoodinate) {
  mRow = row;
  mColumn = column;
  GetSceneObject()->SetAnchoredPosition({xcoodinate, ycoodinate});
  GetSceneObject()->SetName("BlockShadow-" + std::to_string(row) + "-" + std::to_string(column));
  HideShadow();
}

void NewShadow::ShowShadow() {
  if (mShadow) mShadow->SetActive(true);
}

void NewShadow::HideShadow() {
  if (mShadow) mShadow->SetActive(false);
}

}  // namespace tess
