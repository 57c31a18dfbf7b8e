#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Keeps at most one of its toggles on; with allowSwitchOff false, clicking the one that is on
// leaves it on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void TurnedOn(Toggle* t, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
