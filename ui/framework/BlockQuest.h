#pragma once
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class Engine;
class Image;
class SceneObject;
}  // namespace engine

namespace tess {

// One small square of a shape drawn on a quest row or the quest banner (squares 24 units apart).
class BlockQuest : public engine::Component {
 public:
  static constexpr const char* TEMPLATE = "BlockQuest";
  static constexpr float SIZE = 22;

  engine::Image* mFace = nullptr;

  // Parents it under `parent` at (x, y), named "Block-row-column", its face tinted white.
  void Init(engine::SceneObject* parent, int row, int column, float x, float y);
  // The block sprite of that name ("block_mint", "star_blue"), white at full opacity; a name the
  // sprite set lacks leaves the face without a picture.
  void SetSprite(std::string_view spriteName);
};

// The square's template: a rect with its face image, built inactive so a pool can keep it idle.
engine::SceneObject* BuildBlockQuest(engine::Engine& e, engine::SceneObject* parent);

}  // namespace tess
