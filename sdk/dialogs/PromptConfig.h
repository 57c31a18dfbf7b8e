#pragma once
#include <functional>
#include <string>

#include "sdk/util/Singleton.h"

namespace KV {

// What the age gate's child test and the rating prompt read from the ad configuration. The
// configuration belongs to the ad layer, which stands above this one (it opens these dialogs),
// so the ad layer installs the readers when it starts (AdLogicManager::Init). Until then the
// configuration counts as not ready: no rating prompt, and the child age is the documented 18.
class PromptConfig : public Singleton<PromptConfig> {
 public:
  static constexpr int kDefaultChildAge = 18;

  // Whether the configuration document has been read.
  std::function<bool()> ready;
  // The integer `key` of the option group `entry`; `defaultVal` when absent or not a number.
  std::function<int(const std::string& entry, const std::string& key, int defaultVal)> optInt;
  // Ages below this (and not 0) are a child's: "forchild" of "age_opts".
  std::function<int()> childAge;

  bool Ready() const { return ready && ready(); }
  int OptInt(const std::string& entry, const std::string& key, int defaultVal) const {
    return optInt ? optInt(entry, key, defaultVal) : defaultVal;
  }
  int ChildAge() const { return childAge ? childAge() : kDefaultChildAge; }
};

}  // namespace KV
