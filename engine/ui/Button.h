#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A tap target: onClick runs when a press and its release land on it while it is active and
// interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  // What a click does: runs the listeners when active and interactable; answers whether it did.
  bool Press();
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
