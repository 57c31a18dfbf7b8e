#include "engine/ui/Toggle.h"

#include <algorithm>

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
  if (on)
    if (ToggleGroup* g = group_.Get()) g->TurnedOn(this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowMark() {
  if (Graphic* mark = graphic.Get()) mark->crossAlpha = isOn_ ? 1.f : 0.f;
}

void ToggleGroup::Register(Toggle* t) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.Get() == t; }))
    toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* on, bool notify) {
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& r : toggles)
    if (Toggle* t = r.Get(); t && t != on) t->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.Get(); t && t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& r : toggles)
    if (Toggle* t = r.Get()) t->Set(false, notify);
}

}  // namespace engine
