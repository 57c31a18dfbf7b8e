/*
 * Places one shadow square of a piece and switches its visible part, mShadow, on and off, leaving
 * the component's own object active.
 */
#include "core/game/NewShadow.h"

#include <string>

#include "core/game/GameTemplates.h"
#include "engine/runtime/Engine.h"

namespace tess {

NewShadow* NewShadow::Create(engine::SceneObject* parent) {
  engine::SceneObject* object = InstantiateGameTemplateAtRest("NewShadow", parent);
  return object ? object->GetComponent<NewShadow>() : nullptr;
}

void NewShadow::Init(int row, int column, float xcoodinate, float ycoodinate) {
  mRow = row;
  mColumn = column;
  GetSceneObject()->SetAnchoredPosition({xcoodinate, ycoodinate});
  GetSceneObject()->SetName("BlockShadow-" + std::to_string(row) + "-" + std::to_string(column));
  // Starts hidden whatever state the template left, until ShowShadow is called.
  HideShadow();
}

void NewShadow::ShowShadow() {
  if (mShadow) mShadow->SetActive(true);
}

void NewShadow::HideShadow() {
  if (mShadow) mShadow->SetActive(false);
}

}  // namespace tess
