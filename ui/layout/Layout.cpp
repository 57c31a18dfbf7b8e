/*
 * Builds template pieces in layers. Rect creates and places an object, and Picture and Label each
 * add one component to such an object; Burst starts from a plain object instead, and ScatterBurst
 * reworks what Burst returns. Most helpers hand back the component rather than its object, leaving
 * the caller to adjust it further. Animations and particles are set not to start by themselves.
 */
#include "ui/layout/Layout.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tess::Layout {

engine::SceneObject* Rect(engine::Engine& e, const std::string& name, engine::SceneObject* parent, engine::Vec2 size,
                          engine::Vec2 at) {
  engine::SceneObject* o = e.GetScene().CreateRectObject(name, parent);
  o->SetSizeDelta(size);
  o->SetAnchoredPosition(at);
  return o;
}

// With the anchors on the parent's opposite corners, the size delta is the difference from the
// parent's size, so zero means equal to it. This replaces the size and position given to Rect, so
// call it afterwards.
void Stretch(engine::SceneObject* o) {
  o->Rt().anchorMin = {0, 0};
  o->Rt().anchorMax = {1, 1};
  o->SetSizeDelta({0, 0});
  o->SetAnchoredPosition({0, 0});
}

engine::Image* Picture(engine::Engine& e, const std::string& name, engine::SceneObject* parent, const char* sprite,
                       engine::Vec2 size, engine::Vec2 at, bool raycast) {
  auto* image = Rect(e, name, parent, size, at)->AddComponent<engine::Image>();
  image->raycastTarget = raycast;
  if (sprite) image->sprite = e.GetResources().LoadSprite(sprite);
  return image;
}

engine::Text* Label(engine::Engine& e, const std::string& name, engine::SceneObject* parent, const std::string& text,
                    int fontSize, engine::Vec2 size, engine::Vec2 at) {
  auto* label = Rect(e, name, parent, size, at)->AddComponent<engine::Text>();
  label->raycastTarget = false;
  label->text = text;
  label->fontSize = fontSize;
  return label;
}

engine::TweenAnimation* PopIn(engine::SceneObject* o, engine::Vec3 from, float seconds) {
  auto* pop = o->AddComponent<engine::TweenAnimation>();
  pop->animationType = engine::TweenAnimationType::Scale;
  pop->useFromValue = true;
  pop->fromValueV3 = from;
  // The end is a fixed scale of one, so an object meant to rest at another scale would lose it.
  pop->endValueV3 = {1, 1, 1};
  pop->duration = seconds;
  pop->easeType = engine::Ease::OutBack;
  pop->autoPlay = false;
  return pop;
}

engine::ParticleSystem* Burst(engine::Engine& e, const std::string& name, engine::SceneObject* parent, int count,
                              float lifetime, float speed, float size, const char* texture) {
  auto* ps = e.GetScene().CreateObject(name, parent)->AddComponent<engine::ParticleSystem>();
  ps->main.loop = false;
  // All the particles are born at time zero, so one lifetime covers the whole effect.
  ps->main.duration = lifetime;
  ps->main.startLifetime = lifetime;
  ps->main.startSpeed = speed;
  ps->main.startSize = size;
  ps->main.playOnAwake = false;
  // No steady emission, which leaves the burst as the only source and count as the total.
  ps->emission.rateOverTime = 0;
  ps->emission.SetBurst(0, {0, count});
  if (texture) ps->renderer.texture = e.GetResources().LoadSprite(texture);
  return ps;
}

engine::ParticleSystem* ScatterBurst(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                                     int count, float lifetime, const Scatter& look, const char* texture) {
  // Speed and size go in as zero because the ranges in look replace them below.
  engine::ParticleSystem* ps = Burst(e, name, parent, count, lifetime, 0, 0, texture);
  ps->shape.shapeType = engine::ParticleShapeType::Circle;
  ps->shape.radius = look.radius;
  ps->main.startSpeed = look.speed;
  ps->main.startSize = look.size;
  ps->main.startRotation = {0, 360};
  // The engine's gravity is 9.81 of the system's units per second squared times the modifier.
  ps->main.gravityModifier = look.gravity / 9.81f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.end = engine::Color{1, 1, 1, 0};
  ps->sizeOverLifetime.enabled = true;
  // A factor on the start size: a particle born at 50 with endSize 0.4 ends at 20.
  ps->sizeOverLifetime.end = look.endSize;
  return ps;
}

}  // namespace tess::Layout
