#pragma once
#include <string_view>

#include "engine/base/Math.h"

namespace engine {
class SceneObject;
}

namespace KV {

class UIUtils {
 public:
  // The colour of an HTML colour text; black, with a warning, when it does not parse.
  static engine::Color ColorWithHtmlStr(std::string_view colorStr);
  // The anchored position for `to` that puts it where the rectangle `from` is, both read
  // without a camera (screen points are world points).
  static engine::Vec2 SwitchToRectTransform(const engine::SceneObject& from, const engine::SceneObject& to);
};

}  // namespace KV
