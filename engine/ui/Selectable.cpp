/*
 * Tracks whether a widget is held and writes the matching tint to its target graphic on enable, on
 * pointer events and in every Update.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
  GetSceneObject()->MakeRect();
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetSceneObject()); }

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
  pressed_ = false;
  // Set directly, since ApplyTransition could choose the disabled tint here.
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->tint = normalColor;
}

// Interactability can change through a canvas group far above; following it every frame is
// cheaper than telling every selectable.
void Selectable::Update() { ApplyTransition(); }

void Selectable::OnPointerDown(PointerEventData&) {
  // A press begun while not interactable doesn't count, even if interaction is allowed before the
  // release.
  pressed_ = IsInteractable();
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTransition();
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::ColorTint) return;
  // Disabled wins over a press still held.
  g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
