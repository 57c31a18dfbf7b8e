/*
 * Keeps the pairs in a vector searched from the front, with at most one pair per key.
 */
#include "sdk/ads/AdConfigOpts.h"

#include <algorithm>

namespace KV {

void AdConfigOpts::Set(std::string key, std::string value) {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return item.first == key; });
  if (it != items_.end()) {
    it->second = std::move(value);
    return;
  }
  items_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into items_, so a later Set may change its text or, when the vector grows,
// leave it dangling.
const std::string* AdConfigOpts::Find(std::string_view key) const {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return item.first == key; });
  return it == items_.end() ? nullptr : &it->second;
}

}  // namespace KV
