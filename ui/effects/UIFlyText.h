#pragma once
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace tess {

// The points text of a score reward: "+" and the points at the reward's position, gone 0.8 s
// later. Any motion belongs to the "UIFlyText" template.
class UIFlyText : public engine::Component {
 public:
  static constexpr float LIFETIME = 0.8f;

  // The "UIFlyText" template under `parent` when one is registered, else a plain text object.
  static UIFlyText* Create(engine::SceneObject* parent);
  void ShowFlyText(engine::Vec3 position, const std::string& text);

  engine::Text* mText = nullptr;
};

}  // namespace tess
