/*
 * Gathers the active scene into a RenderScene and hands it to the backend, which makes the pixels.
 * Each render phase, OnRender asks the policy whether to draw; under WhenChanged it compares a
 * fresh Signature with the last one drawn, unless an invalidation is pending. Draw, Prepare and
 * Signature all refresh the root canvases before they read graphics, so layout is current. With no
 * backend, queries answer zero or false and drawing does nothing.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawHash.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGraphics.h"

namespace engine {
namespace {

float MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Renderer::Renderer(Engine& engine) : Renderer(engine, MakeRenderBackend(engine)) {}

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend) : engine_(engine) {
  SetBackend(std::move(backend));
}

// Defined here because the header only forward-declares RenderBackend, and unique_ptr needs the
// full type to delete it.
Renderer::~Renderer() = default;

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = std::move(backend);
  // A new backend has not heard the current cache setting, and its target holds none of our
  // picture, hence the invalidation below.
  if (backend_) backend_->SetLayerCache(layerCache_);
  invalidated_ = true;
}

void Renderer::Invalidate() {
  invalidated_ = true;
  if (backend_) backend_->Invalidate();
}

bool Renderer::HasTarget() const { return backend_ && backend_->HasTarget(); }

bool Renderer::CreateOffscreen(int width, int height) {
  // On failure the screen size stays as it was.
  if (!backend_ || !backend_->CreateOffscreen(width, height)) return false;
  engine_.Screen().width = width;
  engine_.Screen().height = height;
  engine_.Screen().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  invalidated_ = true;
  return true;
}

void Renderer::OnRender() {
  drewLastFrame_ = false;
  if (policy_ == DrawPolicy::Manual || !HasTarget()) return;
  if (policy_ == DrawPolicy::WhenChanged) {
    const auto start = std::chrono::steady_clock::now();
    const uint64_t signature = Signature();
    lastSignatureMs_ = MillisecondsSince(start);
    // Skipping leaves the last picture standing on the target. A direct call to Draw updates
    // neither the stored signature nor the flag, so the next WhenChanged phase may draw the same
    // picture once more.
    if (!invalidated_ && signature == lastSignature_) return;
    lastSignature_ = signature;
  }
  invalidated_ = false;
  Draw();
  drewLastFrame_ = true;
}

void Renderer::SetLayerCache(bool on) {
  layerCache_ = on;
  if (backend_) backend_->SetLayerCache(on);
}

size_t Renderer::LastCachedItems() const { return backend_ ? backend_->LastDrawStats().cachedItems : 0; }
size_t Renderer::LastDrawnItems() const { return backend_ ? backend_->LastDrawStats().drawnItems : 0; }
int Renderer::LayerRebuilds() const { return backend_ ? backend_->LastDrawStats().layerRebuilds : 0; }
int Renderer::LayerRepairs() const { return backend_ ? backend_->LastDrawStats().layerRepairs : 0; }
float Renderer::LastPresentMilliseconds() const {
  return backend_ ? backend_->LastDrawStats().presentMilliseconds : 0;
}

void Renderer::Draw() {
  if (!HasTarget()) return;
  const auto start = std::chrono::steady_clock::now();
  RenderScene scene;
  scene.camera = Camera::Main(engine_);
  // Without a camera the item lists stay empty and the backend only clears to the default black.
  if (scene.camera) {
    scene.background = scene.camera->backgroundColor;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(engine_)) canvas->Refresh();
    scene.items = UIGraphics::InDrawOrder(engine_);
    auto systems = engine_.GetScene().FindObjectsOfType<ParticleSystem>();
    // Stable, so systems with equal sortingOrder keep the order they were found in: orders 1, 0, 1
    // become 0, first 1, second 1.
    std::stable_sort(systems.begin(), systems.end(), [](auto* a, auto* b) {
      return a->renderer.sortingOrder < b->renderer.sortingOrder;
    });
    for (const ParticleSystem* ps : systems)
      if (ps->Enabled()) scene.particles.push_back(ps);
    if (const Tweens* tweens = engine_.Find<Tweens>()) {
      scene.scaling = tweens->ObjectsBeingScaled();
      // Sorted by address because the SDL backend looks objects up with a binary search.
      std::sort(scene.scaling.begin(), scene.scaling.end());
    }
  }
  backend_->Draw(scene);
  // Covers gathering the scene as well as the backend's drawing and presenting.
  lastDrawMs_ = MillisecondsSince(start);
}

namespace {
// The images under `object` (itself included) that show once it is active.
void AddImagesShownWith(const SceneObject& object, std::vector<UIDrawItem>& out) {
  // The starting object's own active flag is not tested, so a screen still switched off can be
  // prepared. A child switched off is skipped with everything below it.
  for (const auto& c : object.Components())
    if (auto* img = dynamic_cast<Image*>(c.get()); img && img->sprite) out.push_back({img, std::nullopt});
  for (const auto& child : object.Children())
    if (child->ActiveSelf()) AddImagesShownWith(*child, out);
}
}  // namespace

void Renderer::Prepare(const SceneObject& root) {
  if (!HasTarget()) return;
  RenderScene scene;
  scene.camera = Camera::Main(engine_);
  if (!scene.camera) return;
  // Sprite sizes come from the laid-out rectangles, so the layout must be current before they are
  // measured.
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(engine_)) canvas->Refresh();
  AddImagesShownWith(root, scene.items);
  if (const Tweens* tweens = engine_.Find<Tweens>()) {
    scene.scaling = tweens->ObjectsBeingScaled();
    std::sort(scene.scaling.begin(), scene.scaling.end());
  }
  backend_->Prepare(scene);
}

int Renderer::PreparedSprites() const { return backend_ ? backend_->LastDrawStats().preparedSprites : 0; }

uint64_t Renderer::Signature() {
  DrawHash h;
  const ScreenInfo& screen = engine_.Screen();
  h.Mix(screen.width);
  h.Mix(screen.height);
  if (Camera* cam = Camera::Main(engine_)) {
    h.Mix(cam->orthographicSize);
    h.Mix(cam->backgroundColor);
  }
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(engine_)) canvas->Refresh();
  // Item hashes are mixed in drawing order, so swapping two overlapping graphics changes the
  // signature too.
  for (const UIDrawItem& item : UIGraphics::InDrawOrder(engine_)) h.Mix(ItemHash(item, kinds_));
  for (const ParticleSystem* ps : engine_.GetScene().FindObjectsOfType<ParticleSystem>()) {
    const int n = ps->particleCount();
    h.Mix(n);
    // The clock counts only while particles live: an empty system does not force draws, yet a
    // count falling from 3 to 0 changes the signature, so the last particles get erased.
    if (n > 0) h.Mix(ps->time());
  }
  return h.value;
}

bool Renderer::ReadPixel(int x, int y, Color* out) const { return backend_ && backend_->ReadPixel(x, y, out); }

bool Renderer::SavePng(const std::string& path) const { return backend_ && backend_->SavePng(path); }

}  // namespace engine
