#pragma once
#include "core/config/Define.h"
#include "engine/scene/Component.h"

namespace tess {

// A prop's stock on the game screen. Only the stock and its limit are here so far; the buttons,
// the aiming and the gain effects come with the props.
class PropManager : public engine::Component {
 public:
  void Init(int enery, int max, Define::PropType type) {
    MMAX = max;
    mEneryCount = enery;
    mType = type;
  }
  // Stock + 1, capped at the limit.
  void AddEnery() {
    if (++mEneryCount > MMAX) mEneryCount = MMAX;
  }

  int MMAX = 2;
  int mEneryCount = 0;
  Define::PropType mType = Define::PropType::PropNone;
};

}  // namespace tess
