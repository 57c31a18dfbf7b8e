#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace tess {

// The points text of a score reward: "+" and the points at the reward's position, gone 0.8 s
// later. Its motion (a pop, a rise, a fade) belongs to the "UIFlyText" template.
class UIFlyText : public engine::Component {
 public:
  static constexpr float LIFETIME = 0.8f;
  static constexpr int FONTSIZE = 84;

  // The "UIFlyText" template under `parent`, at its origin and whole scale.
  static UIFlyText* Create(engine::SceneObject* parent);
  void ShowFlyText(engine::Vec3 position, const std::string& text);

  // The ink and the dark rim drawn behind it fade together.
  float Alpha() const;
  void SetAlpha(float alpha);

  engine::Text* mText = nullptr;
  std::vector<engine::Text*> mOutline;
};

}  // namespace tess
