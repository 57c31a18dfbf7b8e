/*
 * Keeps the members that Toggle::SetGroup adds and removes, and switches them off through
 * Toggle::Set.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle* t) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.Get() == t; }))
    toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Entries that no longer refer to a toggle go too.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* on, bool notify) {
  // The loop runs on a copy, since a listener called by Set may register or unregister toggles.
  // Set(false) never calls TurnedOn, so this cannot recurse.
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
