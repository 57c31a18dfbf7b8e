#pragma once
#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {
class RawImage;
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
  // A routine (start it on the component that owns the widget): loads the local picture file
  // `textureLocalUrl` (a path, or a "file:///" URL) into `uiImage` in a later frame, then runs
  // `finCallback`, also when the picture could not be read (the widget then keeps no picture).
  static engine::Routine SetTexture(engine::Ref<engine::RawImage> uiImage, std::string textureLocalUrl,
                                    engine::Callback<> finCallback);
};

}  // namespace KV
