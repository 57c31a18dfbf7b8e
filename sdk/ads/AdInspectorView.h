#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
}  // namespace engine

namespace KV {

// The ad inspector on screen (the desktop's F2): AdInspector's lines in a dark panel over the
// top of the game, refreshed a few times a second while it is open. It takes no taps, so the
// game can be played with it open.
class AdInspectorView : public engine::Component {
 public:
  static constexpr const char* ObjectName = "AdInspector";
  static constexpr double RefreshSeconds = 0.25;

  // Builds the panel, closed, as the last child of `canvas`.
  static AdInspectorView* Create(engine::Engine& engine, engine::SceneObject* canvas);
  // The view of the current scene, if one was built.
  static AdInspectorView* Find(engine::Engine& engine);

  void Toggle();
  bool IsOpen() const;

 protected:
  void LateUpdate() override;

 private:
  void Refresh();

  engine::SceneObject* panel_ = nullptr;
  engine::Text* text_ = nullptr;
  double nextRefresh_ = 0;
};

}  // namespace KV
