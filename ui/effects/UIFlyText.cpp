#include "ui/effects/UIFlyText.h"

#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace tess {

UIFlyText* UIFlyText::Create(engine::SceneObject* parent) {
  engine::Engine& engine = parent->GetEngine();
  engine::SceneObject* object = nullptr;
  if (engine.GetTemplates().Has("UIFlyText")) {
    object = engine.GetTemplates().Instantiate(engine, "UIFlyText", parent);
  } else {
    object = engine.GetScene().CreateRectObject("UIFlyText", parent);
    object->AddComponent<UIFlyText>()->mText = object->AddComponent<engine::Text>();
  }
  if (!object) return nullptr;
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale(engine::Vec3::One());
  return object->GetComponent<UIFlyText>();
}

void UIFlyText::ShowFlyText(engine::Vec3 position, const std::string& text) {
  GetSceneObject()->SetPosition(position);
  if (mText) mText->text = "+" + text;
  engine::SceneObject* self = GetSceneObject();
  GetEngine().Get<engine::Tweens>().DelayedCall(
      LIFETIME, [self] { self->GetScene().Destroy(self); }, self);
}

}  // namespace tess
