/*
 * Draws one square of a shape and builds the template it is made from. Init places and names the
 * square, and SetSprite then picks its picture. Init leaves the sprite alone, so a reused square
 * keeps its old picture until SetSprite is called.
 */
#include "ui/framework/BlockQuest.h"

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

namespace tess {

void BlockQuest::Init(engine::SceneObject* parent, int row, int column, float x, float y) {
  engine::SceneObject* self = GetSceneObject();
  // Parenting comes first, because the local position, scale and anchored position set below are
  // relative to the new parent.
  self->SetParent(parent, false);
  self->SetLocalPosition({0, 0, 0});
  self->SetLocalScale(engine::Vec3::One());
  self->SetAnchoredPosition({x, y});
  self->SetName("Block-" + std::to_string(row) + "-" + std::to_string(column));
  if (mFace) mFace->color = engine::Color::White();
}

void BlockQuest::SetSprite(std::string_view spriteName) {
  if (!mFace) return;
  // Resetting the tint here clears any colour or fading left on the face since Init.
  mFace->color = engine::Color::White();
  // The block sprite set of the app ("Textures/Block"); the resources keep what they loaded.
  mFace->sprite = spriteName.empty() ? nullptr
                                     : GetEngine().GetResources().LoadSprite("Textures/Block/" + std::string(spriteName));
}

engine::SceneObject* BuildBlockQuest(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* o = e.GetScene().CreateRectObject(BlockQuest::TEMPLATE, parent);
  o->SetActive(false);
  o->SetSizeDelta({BlockQuest::SIZE, BlockQuest::SIZE});
  auto* square = o->AddComponent<BlockQuest>();
  square->mFace = o->AddComponent<engine::Image>();
  // The square takes no pointer hits, so touches reach whatever lies beneath it.
  square->mFace->raycastTarget = false;
  return o;
}

}  // namespace tess
