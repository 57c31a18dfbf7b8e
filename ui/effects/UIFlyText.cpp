/*
 * Shows a gained score at a position and removes it after a fixed time. ShowFlyText is meant for
 * one call per created object, as each call schedules another destruction.
 */
#include "ui/effects/UIFlyText.h"

#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectTemplates.h"

namespace tess {

UIFlyText* UIFlyText::Create(engine::SceneObject* parent) {
  engine::SceneObject* object = SpawnEffect(parent, "UIFlyText");
  return object ? object->GetComponent<UIFlyText>() : nullptr;
}

void UIFlyText::ShowFlyText(engine::Vec3 position, const std::string& text) {
  GetSceneObject()->SetPosition(position);
  if (mText) mText->text = "+" + text;
  // Entries of mOutline are used without a null check, here and in SetAlpha, so the template must
  // list existing texts.
  for (engine::Text* rim : mOutline) rim->text = "+" + text;
  engine::SceneObject* self = GetSceneObject();
  GetEngine().Get<engine::Tweens>().DelayedCall(
      LIFETIME, [self] { self->GetScene().Destroy(self); }, self);
}

// Without a main text the effect reports full opacity.
float UIFlyText::Alpha() const { return mText ? mText->color.a : 1; }

void UIFlyText::SetAlpha(float alpha) {
  if (mText) mText->color.a = alpha;
  for (engine::Text* rim : mOutline) rim->color.a = alpha;
}

}  // namespace tess
