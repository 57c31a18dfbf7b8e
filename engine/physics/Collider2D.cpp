#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"

namespace engine {

Collider2D::~Collider2D() {
  // The scene normally disables a collider before it goes; this covers a collider torn down
  // some other way, while its registry (an engine service, which outlives the scene) still lives.
  if (registry_) registry_->Unregister(this);
}

int Collider2D::Layer() const { return GetSceneObject()->Layer(); }

void Collider2D::OnEnable() { GetEngine().Get<Physics2D>().Register(this); }

void Collider2D::OnDisable() {
  if (registry_) registry_->Unregister(this);
}

}  // namespace engine
