#pragma once
#include "engine/base/Callback.h"

namespace tess {

// What the app controller hands the prop guide right after opening it: which prop to explain and
// what runs once the player has closed it. The guide is one of the game's dialogs, which the
// controller does not see; it reaches them through this.
class GuideData {
 public:
  virtual ~GuideData() = default;
  virtual void SetData(bool isrow, engine::Callback<> finishCallback) = 0;
};

}  // namespace tess
