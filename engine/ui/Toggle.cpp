/*
 * Holds one switch's state: each change of value passes through Set, which updates the mark, the
 * group and then the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowMark();
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    // A toggle that joins while on turns the others off without running their listeners.
    if (isOn_) group->TurnedOn(this, false);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  ToggleGroup* g = group_.Get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowMark();
  // The others go off before this toggle's own listeners run.
  if (on)
    if (ToggleGroup* g = group_.Get()) g->TurnedOn(this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowMark() {
  if (Graphic* mark = graphic.Get()) mark->crossAlpha = isOn_ ? 1.f : 0.f;
}

}  // namespace engine
