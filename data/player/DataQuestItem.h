/*
 * Stores one quest's progress beside its shape and goal, and rejects a record whose enum or number
 * values fall outside the accepted range.
 */
#pragma once
#include <string>

#include "core/config/ConfigConst.h"

namespace tess {

// One quest: the shape it unlocks, its kind and goal, and how far the player has taken it.
struct DataQuestItem {
  static constexpr int LOCKED = 0;
  static constexpr int UNLOCKED = 1;
  static constexpr int INUSE = 2;

  // DataQuest uses this as the index into its quest list.
  int mId = 0;
  int mState = LOCKED;
  ConfigConst::CONTAINER_TYPE mContainerType = ConfigConst::CONTAINER_TYPE::NONE;
  ConfigConst::QUEST_TYPE mQuestType = ConfigConst::QUEST_TYPE::StarType;
  int mPrice = 0;
  // Set by both SetItemInuse and SetItemUse, cleared by SetItemUnlock.
  bool hasUsed = false;

  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("mId", r.mId);
    v.Field("mState", r.mState);
    v.Field("mContainerType", r.mContainerType);
    v.Field("mQuestType", r.mQuestType);
    v.Field("mPrice", r.mPrice);
    v.Field("hasUsed", r.hasUsed);
  }

  bool Validate(std::string& why) const {
    // The quest type is compared as an int, since a number read from storage may match no
    // enumerator.
    const int type = static_cast<int>(mQuestType);
    if (mState < LOCKED || mState > INUSE || !ConfigConst::IsShape(ConfigConst::Index(mContainerType)) ||
        type < 0 || type > static_cast<int>(ConfigConst::QUEST_TYPE::VideoType) || mPrice < 0) {
      why = "quest " + std::to_string(mId) + " has a value out of range";
      return false;
    }
    return true;
  }
};

}  // namespace tess
