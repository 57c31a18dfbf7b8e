/*
 * Loads starting preferences from JSON text into the store. SeedPrefs works in two passes: it
 * checks and collects the entries first, then writes them and saves once, so a document refused
 * for a bad entry changes nothing. It answers an empty string on success, else the problem in
 * words.
 */
#include "app/headless/PrefsSeed.h"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/base/JsonDepth.h"

namespace app {

std::string SeedPrefs(std::string_view json, engine::PlayerPrefs& prefs) {
  if (engine::JsonDepth::Exceeds(json)) return fmt::format("nested deeper than {}", engine::JsonDepth::kLimit);
  // The false turns exceptions off, so a syntax error comes back as a discarded value.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded()) return "not a JSON document";
  if (!document.is_object()) return "expected a JSON object of key -> int or string";
  struct Entry {
    std::string key;
    bool isInt;
    int number;
    std::string text;
  };
  std::vector<Entry> entries;
  for (const auto& [key, value] : document.items()) {
    // Numbers must be JSON integers that fit an int: 2147483647 is taken, while 2147483648 and 1.0
    // are refused.
    if (value.is_string()) {
      entries.push_back({key, false, 0, value.get<std::string>()});
    } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max()) {
      entries.push_back({key, true, value.get<int>(), {}});
    } else {
      // The value's kind only and the key's start: either may be huge.
      return fmt::format("\"{}\": expected an int or a string, got {}", engine::JsonDepth::Prefix(key, 40),
                         value.type_name());
    }
  }
  for (const Entry& e : entries) {
    if (e.isInt) prefs.SetInt(e.key, e.number);
    else prefs.SetString(e.key, e.text);
  }
  prefs.Save();
  return {};
}

}  // namespace app
