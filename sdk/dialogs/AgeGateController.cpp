/*
 * Keeps the age in one integer preference, and both yes/no questions read it through GetUserAge,
 * so a negative stored value counts as 0 for them too.
 */
#include "sdk/dialogs/AgeGateController.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/dialogs/PromptConfig.h"
#include "sdk/util/KVLog.h"

namespace KV {

int AgeGateController::GetUserAge() const {
  const int age = GetEngine().Get<engine::PlayerPrefs>().GetInt(Prefs_AgeGate_Age, 0);
  if (age >= 0) return age;
  KVLog::Warning("AgeGateController: stored age " + std::to_string(age) + " is not an age; taken as none given");
  return 0;
}

void AgeGateController::SetUserAge(int age) {
  if (age < 0) {
    KVLog::Warning("AgeGateController: age " + std::to_string(age) + " refused; the stored age stays");
    return;
  }
  engine::PlayerPrefs& store = GetEngine().Get<engine::PlayerPrefs>();
  store.SetInt(Prefs_AgeGate_Age, age);
  store.Save();
}

bool AgeGateController::AgeGateOn() const { return GetUserAge() == 0; }

bool AgeGateController::IsADForChild() const {
  const int age = GetUserAge();
  // Age 0 would pass a below-the-limit test, so a player who gave no age is answered here.
  if (age == 0) return false;
  const PromptConfig* config = PromptConfig::Instance();
  // Strict comparison: with a child age of 13, 12 is a child and 13 is not.
  return age < (config ? config->ChildAge() : PromptConfig::kDefaultChildAge);
}

}  // namespace KV
