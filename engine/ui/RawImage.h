#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture that is not a sprite of the app's resources: a file loaded at run time (a downloaded
// cross-promotion picture), named by its local path, or a texture the renderer made (an id).
// The renderer loads and caches the pixels; headless runs only keep the reference.
class RawImage : public Graphic {
 public:
  std::string texturePath;
  int textureId = 0;  // 0: none
  Rect uvRect{0, 0, 1, 1};

  bool HasTexture() const { return !texturePath.empty() || textureId != 0; }
  void SetTexture(std::string path) {
    texturePath = std::move(path);
    textureId = 0;
  }
  void ClearTexture() {
    texturePath.clear();
    textureId = 0;
  }
};

}  // namespace engine
