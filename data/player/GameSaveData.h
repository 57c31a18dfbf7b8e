#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/prefs/JsonFields.h"
#include "sdk/util/Singleton.h"

namespace engine {
class PlayerPrefs;
}

namespace tess {

// Whole records of the game in the general JSON form: a record is an object of its members in
// declaration order, a list an array. Every holder of player data stores through here.
class GameSaveData : public KV::Singleton<GameSaveData> {
 public:
  // Encodes `data`, writes it under `name` and flushes (inside a PlayerPrefs::Batch the flush is
  // the batch's one commit).
  template <class T>
  void Save(std::string_view name, const T& data) {
    SaveText(name, Encode(data));
  }
  // None when the key is absent or empty, or when its text is not a `T` (that case is logged
  // and `why`, if given, says what was wrong).
  template <class T>
  std::optional<T> Load(std::string_view name, std::string* why = nullptr) {
    const std::string text = GetData(name);
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<T> value = Decode<T>(text, error);
    if (!value) {
      Unreadable(name, text, error);
      if (why) *why = error;
    }
    return value;
  }
  std::string GetData(std::string_view name);
  bool Exist(std::string_view name);

  engine::PlayerPrefs& Prefs();

 private:
  template <class T>
  struct IsList : std::false_type {};
  template <class T>
  struct IsList<std::vector<T>> : std::true_type {};

  template <class T>
  static std::string Encode(const T& data) {
    if constexpr (std::is_same_v<T, std::vector<int>> || std::is_same_v<T, std::vector<std::string>>)
      return KV::Json::EncodeValue(data);
    else if constexpr (IsList<T>::value)
      return KV::Json::EncodeRecordList(data);
    else
      return KV::Json::EncodeRecord(data);
  }

  template <class T>
  static std::optional<T> Decode(std::string_view text, std::string& why) {
    if constexpr (std::is_same_v<T, std::vector<int>>)
      return KV::Json::DecodeIntList(text, &why);
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
      return KV::Json::DecodeStringList(text, &why);
    else if constexpr (IsList<T>::value)
      return KV::Json::DecodeRecordList<typename T::value_type>(text, &why);
    else
      return KV::Json::DecodeRecord<T>(text, &why);
  }

  void SaveText(std::string_view name, const std::string& text);
  // Logs the failure and keeps the text aside before the holder replaces the record.
  void Unreadable(std::string_view name, std::string_view text, const std::string& why);
};

}  // namespace tess
