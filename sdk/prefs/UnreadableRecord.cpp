#include "sdk/prefs/UnreadableRecord.h"

#include <fmt/format.h>

#include <climits>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace KV {

void UnreadableRecord::Keep(engine::PlayerPrefs& prefs, std::string_view key, std::string_view text,
                            std::string_view why) {
  const std::string side = std::string(key) + kSideSuffix;
  // A record no holder replaces is met again at every launch: keep it and count it once.
  if (prefs.GetString(side) == text) return;
  prefs.SetString(side, text);
  const int count = prefs.GetInt(kCountKey);
  prefs.SetInt(kCountKey, count < INT_MAX ? count + 1 : count);
  prefs.Save();
  engine::Log::Warning(fmt::format("\"{}\" cannot be read ({}); its text ({} bytes) is kept under \"{}\"", key,
                                   why, text.size(), side));
}

}  // namespace KV
