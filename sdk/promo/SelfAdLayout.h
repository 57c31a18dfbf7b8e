#pragma once

namespace engine {
class SceneObject;
}

namespace KV {

// The cross-promotion dialogs keep their content off the banner: with the banner at the bottom
// the lower edge of `box` (stretched over its parent) moves up by the banner's height, with the
// banner at the top its upper edge moves down, otherwise the box fills its parent.
void FitBoxBesideBanner(engine::SceneObject* box);

}  // namespace KV
