/*
 * Loads a game's records from its data folder and compares them as encoded text. Read decodes each
 * record, RecordText encodes one again by its key, and both comparisons build on that text, so the
 * layout on disk does not matter. `problems` takes no part in the comparisons, so callers must
 * look at it themselves.
 */
#include "tools/killtest/StoredGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/player/DataKeys.h"
#include "data/player/DataQuest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/prefs/JsonFields.h"

namespace killtest {

namespace {

using tess::DataKeys;

// A type with a `value_type` is decoded as a list, any other as a single record. Missing or empty
// text and text that fails to decode both leave `into` as the caller set it, but only the failure
// adds to `problems`.
template <class T>
void ReadRecord(const engine::PlayerPrefs& prefs, const char* key, T& into, std::vector<std::string>& problems) {
  const std::string text = prefs.GetString(key);
  if (text.empty()) return;
  std::string why;
  std::optional<T> record;
  if constexpr (requires { typename T::value_type; })
    record = KV::Json::DecodeRecordList<typename T::value_type>(text, &why);
  else
    record = KV::Json::DecodeRecord<T>(text, &why);
  if (record) into = std::move(*record);
  else problems.push_back(fmt::format("{}: {}", key, why));
}

}  // namespace

StoredGame StoredGame::Read(const std::string& dataFolder) {
  StoredGame game;
  // Set before reading, so that it stays in place when no quest record is stored.
  game.quests = tess::DataQuest::InitialQuestList();
  const engine::PlayerPrefs prefs(dataFolder);
  ReadRecord(prefs, DataKeys::DataUserSave, game.user, game.problems);
  ReadRecord(prefs, DataKeys::BigData, game.tallies, game.problems);
  ReadRecord(prefs, DataKeys::DataQuest, game.quests, game.problems);
  ReadRecord(prefs, DataKeys::DataStatistics, game.statistics, game.problems);
  return game;
}

std::string StoredGame::RecordText(std::string_view key) const {
  if (key == DataKeys::DataUserSave) return KV::Json::EncodeRecord(user);
  if (key == DataKeys::BigData) return KV::Json::EncodeRecord(tallies);
  if (key == DataKeys::DataQuest) return KV::Json::EncodeRecordList(quests);
  if (key == DataKeys::DataStatistics) return KV::Json::EncodeRecord(statistics);
  // An unknown key gives empty text on both sides of a comparison, so it never shows up as a
  // difference.
  return {};
}

std::vector<std::string> StoredGame::Differences(const StoredGame& other, const std::vector<std::string>& keys) const {
  std::vector<std::string> differ;
  std::copy_if(keys.begin(), keys.end(), std::back_inserter(differ),
               [&](const std::string& key) { return RecordText(key) != other.RecordText(key); });
  return differ;
}

std::vector<std::string> StoredGame::DifferingMembers(std::string_view key, const StoredGame& other) const {
  const nlohmann::json mine = nlohmann::json::parse(RecordText(key), nullptr, false);
  const nlohmann::json theirs = nlohmann::json::parse(other.RecordText(key), nullptr, false);
  std::vector<std::string> differ;
  // Only objects can be compared member by member; the quest list is an array and is reported as a
  // whole.
  if (mine.is_object() && theirs.is_object()) {
    for (const auto& [member, value] : mine.items())
      if (!theirs.contains(member) || theirs[member] != value) differ.push_back(member);
  } else if (mine != theirs) {
    differ.push_back("the whole record");
  }
  return differ;
}

const std::vector<std::string>& MoveKeys() {
  // The statistics are left out, so a store can match a point even when its statistics differ.
  static const std::vector<std::string> keys{DataKeys::DataUserSave, DataKeys::BigData, DataKeys::DataQuest};
  return keys;
}

const std::vector<std::string>& GameKeys() {
  static const std::vector<std::string> keys{DataKeys::DataUserSave, DataKeys::BigData, DataKeys::DataQuest,
                                             DataKeys::DataStatistics};
  return keys;
}

uint64_t Fnv1a64(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  // Bytes are taken as unsigned so that values from 0x80 up are not sign-extended, which would
  // make the hash depend on the platform's char. The multiplication wraps modulo 2^64.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Padded with zeros to 16 digits: 255 gives 00000000000000ff.
std::string Hex64(uint64_t value) { return fmt::format("{:016x}", value); }

}  // namespace killtest
