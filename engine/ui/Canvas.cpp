#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Canvas::Awake() {
  GetSceneObject()->MakeRect();
  // Every UI needs someone to turn presses into clicks; the first canvas brings the service up.
  GetEngine().Get<EventSystem>();
}

void Canvas::OnEnable() { Refresh(); }
void Canvas::Update() { Refresh(); }
// Again after the frame's scripts and tweens, so a camera moved this frame is followed before
// the frame is drawn.
void Canvas::LateUpdate() { Refresh(); }

bool Canvas::IsRootCanvas() const {
  for (const SceneObject* o = GetSceneObject()->Parent(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return false;
  return true;
}

void Canvas::Refresh() {
  if (!IsRootCanvas()) return;
  SceneObject* self = GetSceneObject();
  const ScreenInfo& screen = GetEngine().Screen();
  const Vec2 pixels{static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1))};
  const auto* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler && scaler->Enabled() ? scaler->ScaleFactor(pixels) : 1.f;
  size_ = pixels / scaleFactor_;

  RectFields& rt = self->Rt();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = size_;
  self->SetLocalRotation(0);
  self->SetLocalScale({0.01f, 0.01f, 0.01f});

  Camera* camera = Camera::Main(GetEngine());
  const Vec3 centre = camera ? camera->GetSceneObject()->Position() : Vec3{};
  // World position, whatever the canvas's parent is; z stays where it was.
  self->SetPosition({centre.x, centre.y, self->Position().z});
  if (camera) camera->orthographicSize = size_.y / 200.f;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(Engine& engine) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.GetScene().FindObjectsOfType<Canvas>())
    if (c->Enabled() && c->IsRootCanvas()) roots.push_back(c);
  // FindObjectsOfType answers in creation order; drawing order among equal sort orders is the
  // scene's (depth-first, sibling order), so rank each canvas by its place in the scene walk.
  std::vector<std::pair<Canvas*, int>> ranked;
  int rank = 0;
  auto walk = [&](auto& self, const SceneObject* o) -> void {
    for (Canvas* c : roots)
      if (c->GetSceneObject() == o) ranked.push_back({c, rank});
    ++rank;
    for (const auto& child : o->Children()) self(self, child.get());
  };
  for (const auto& root : engine.GetScene().Roots()) walk(walk, root.get());
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.first->sortOrder != b.first->sortOrder) return a.first->sortOrder < b.first->sortOrder;
    return a.second < b.second;
  });
  std::vector<Canvas*> out;
  for (auto& [c, r] : ranked) out.push_back(c);
  return out;
}

}  // namespace engine
