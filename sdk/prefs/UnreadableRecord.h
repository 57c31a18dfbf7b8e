#pragma once
#include <string_view>

namespace engine {
class PlayerPrefs;
}

namespace KV {

// A stored record that exists but cannot be read is about to be replaced by its holder's new
// record; before that happens its text is copied under a side key, so that support can still
// recover what the player had. One copy per record (the newest unreadable text), a warning in the
// log (its size and the reason, never the text) and a running count of such records.
class UnreadableRecord {
 public:
  static constexpr const char* kSideSuffix = ".unreadable";
  static constexpr const char* kCountKey = "UnreadableRecordCount";

  static void Keep(engine::PlayerPrefs& prefs, std::string_view key, std::string_view text,
                   std::string_view why);
};

}  // namespace KV
