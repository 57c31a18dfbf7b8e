#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sdk/prefs/JsonFields.h"

namespace engine {
class PlayerPrefs;
}

namespace KV {

// Typed access to the engine's preference store for the SDK's components, and whole records in
// the engine JSON form (a record's members by name). Every write flushes at once. The store is
// the current engine's; with no engine running, reads give their defaults and writes are dropped
// with an error line.
class KVPlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  // There is no bool in the store: true is exactly the int 1.
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SaveInt(std::string_view key, int value);
  static void SaveBool(std::string_view key, bool value);
  static void SaveString(std::string_view key, std::string_view value);

  template <class T>
  static void Save(std::string_view name, const T& data) {
    SaveJsonData(name, data);
  }
  template <class T>
  static std::optional<T> Load(std::string_view name) {
    return LoadFromJson<T>(name);
  }

  template <class T>
  static void SaveJsonData(std::string_view name, const T& data) {
    SaveJsonText(name, Json::EncodeRecord(data));
  }
  // None when the key is absent, empty, or holds something that is not this record.
  template <class T>
  static std::optional<T> LoadFromJson(std::string_view name) {
    const std::string text = GetString(name);
    if (text.empty()) return std::nullopt;
    std::string why;
    std::optional<T> record = Json::DecodeRecord<T>(text, &why);
    if (!record) Unreadable(name, text, why);
    return record;
  }

 private:
  static engine::PlayerPrefs* Store();
  static void SaveJsonText(std::string_view name, const std::string& json);
  static void Unreadable(std::string_view name, std::string_view text, const std::string& why);
};

}  // namespace KV
