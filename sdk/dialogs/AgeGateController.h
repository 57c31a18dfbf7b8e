#pragma once
#include "sdk/prefs/KVPrefsKeys.h"
#include "sdk/util/Singleton.h"

namespace KV {

// The player's age as the age gate stored it, and the child test the ad units apply to it. The
// age is a plain int in the preference store, flushed as soon as it is written; 0 or absent
// means no age was given, and then the gate is still to be shown.
class AgeGateController : public Singleton<AgeGateController> {
 public:
  static constexpr const char* Prefs_AgeGate_Age = KVPrefsKeys::AgeGateAge;

  // The stored age; 0 when none was given. A negative stored value is no age (logged).
  int GetUserAge() const;
  // Stores `age` and flushes the store; a negative age is refused (logged), since it would read
  // back as no age.
  void SetUserAge(int age);
  // True while no age is stored.
  bool AgeGateOn() const;
  // True when an age is stored and is below the ad configuration's child age ("forchild" of
  // "age_opts").
  bool IsADForChild() const;
};

}  // namespace KV
