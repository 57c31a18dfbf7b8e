#include "engine/ui/SafeArea.h"

#include "engine/runtime/Engine.h"

namespace engine {

void SafeArea::Awake() { GetSceneObject()->MakeRect(); }

void SafeArea::Update() {
  const ScreenInfo& s = GetEngine().Screen();
  if (!(s.safeArea == applied_) || s.width != width_ || s.height != height_) Apply();
}

void SafeArea::Apply() {
  const ScreenInfo& s = GetEngine().Screen();
  applied_ = s.safeArea;
  width_ = s.width;
  height_ = s.height;
  if (s.width <= 0 || s.height <= 0) return;
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  RectFields& rt = GetSceneObject()->Rt();
  // A safe area reaching past the screen (a bad report) is held to the screen.
  rt.anchorMin = {Clamp01(s.safeArea.xMin() / w), Clamp01(s.safeArea.yMin() / h)};
  rt.anchorMax = {Clamp01(s.safeArea.xMax() / w), Clamp01(s.safeArea.yMax() / h)};
  rt.anchoredPosition = {};
  rt.sizeDelta = {};
}

}  // namespace engine
