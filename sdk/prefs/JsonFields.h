#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace KV {

// Records describe their stored members once, in declaration order, with a static
//   template <class R, class V> static void Fields(R& record, V& visitor)
// that calls visitor.Field("name", record.member) for each member. JsonWriter and JsonReader
// are the two visitors, so the encoder and the decoder can never disagree about a name.
// A record may add `bool Validate(std::string& why) const` for sizes and ranges that types alone
// cannot express; a record that fails it counts as absent.

class JsonWriter {
 public:
  JsonWriter();
  ~JsonWriter();
  JsonWriter(JsonWriter&&) noexcept;

  void Field(std::string_view name, int value);
  void Field(std::string_view name, bool value);
  void Field(std::string_view name, const std::string& value);
  void Field(std::string_view name, const std::vector<int>& value);
  void Field(std::string_view name, const std::vector<bool>& value);
  void Field(std::string_view name, const std::vector<std::string>& value);
  void Field(std::string_view name, const std::vector<std::vector<int>>& value);
  void Field(std::string_view name, const std::vector<std::vector<bool>>& value);
  // Enumerations are stored as their integers.
  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E value) {
    Field(name, static_cast<int>(value));
  }

  // Compact text: no whitespace, members in the order they were written.
  std::string Text() const;

 private:
  friend class JsonListWriter;
  std::unique_ptr<nlohmann::ordered_json> object_;
};

class JsonListWriter {
 public:
  JsonListWriter();
  ~JsonListWriter();
  void Append(JsonWriter&& element);
  std::string Text() const;

 private:
  std::unique_ptr<nlohmann::ordered_json> array_;
};

// Reads members of one JSON object. A missing member leaves the field as it was (the record's
// constructor value); a member of the wrong type marks the whole read as failed.
class JsonReader {
 public:
  explicit JsonReader(const nlohmann::ordered_json& object);

  void Field(std::string_view name, int& value);
  void Field(std::string_view name, bool& value);
  void Field(std::string_view name, std::string& value);
  void Field(std::string_view name, std::vector<int>& value);
  void Field(std::string_view name, std::vector<bool>& value);
  void Field(std::string_view name, std::vector<std::string>& value);
  void Field(std::string_view name, std::vector<std::vector<int>>& value);
  void Field(std::string_view name, std::vector<std::vector<bool>>& value);
  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    Field(name, raw);
    value = static_cast<E>(raw);
  }

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  template <class T>
  void Read(std::string_view name, T& value, const char* expected);

  const nlohmann::ordered_json& object_;
  std::string error_;
};

namespace Json {

namespace detail {
// Parse `text` and hand the object (or each object of the array) to `visit`. On failure `why`
// says what was wrong and the result is false; nothing throws.
bool ReadObject(std::string_view text, const std::function<bool(JsonReader&, std::string&)>& visit,
                std::string& why);
bool ReadObjectList(std::string_view text,
                    const std::function<bool(JsonReader&, std::string&)>& visitElement,
                    std::string& why);

template <class T>
bool ValidateRecord(const T& record, std::string& why) {
  if constexpr (requires { record.Validate(why); }) {
    return record.Validate(why);
  } else {
    return true;
  }
}

template <class T>
bool ReadInto(T& record, JsonReader& reader, std::string& why) {
  T::Fields(record, reader);
  if (reader.Failed()) {
    why = reader.Error();
    return false;
  }
  if constexpr (requires { record.OnAfterDeserialize(); }) record.OnAfterDeserialize();
  return ValidateRecord(record, why);
}

template <class T>
JsonWriter WriteRecord(const T& record) {
  JsonWriter writer;
  if constexpr (requires(T copy) { copy.OnBeforeSerialize(); }) {
    T prepared = record;
    prepared.OnBeforeSerialize();
    T::Fields(prepared, writer);
  } else {
    T::Fields(record, writer);
  }
  return writer;
}
}  // namespace detail

template <class T>
std::string EncodeRecord(const T& record) {
  return detail::WriteRecord(record).Text();
}

template <class T>
std::string EncodeRecordList(const std::vector<T>& list) {
  JsonListWriter out;
  for (const T& element : list) out.Append(detail::WriteRecord(element));
  return out.Text();
}

std::string EncodeValue(const std::vector<int>& list);
std::string EncodeValue(const std::vector<std::string>& list);

// The record, or none when the text is not a JSON object of the record's shape; `why` (if given)
// then says what was wrong.
template <class T>
std::optional<T> DecodeRecord(std::string_view text, std::string* why = nullptr) {
  T record{};
  std::string error;
  const bool ok = detail::ReadObject(
      text, [&](JsonReader& reader, std::string& e) { return detail::ReadInto(record, reader, e); },
      error);
  if (ok) return record;
  if (why) *why = error;
  return std::nullopt;
}

template <class T>
std::optional<std::vector<T>> DecodeRecordList(std::string_view text, std::string* why = nullptr) {
  std::vector<T> list;
  std::string error;
  const bool ok = detail::ReadObjectList(
      text,
      [&](JsonReader& reader, std::string& e) {
        T element{};
        if (!detail::ReadInto(element, reader, e)) return false;
        list.push_back(std::move(element));
        return true;
      },
      error);
  if (ok) return list;
  if (why) *why = error;
  return std::nullopt;
}

std::optional<std::vector<int>> DecodeIntList(std::string_view text, std::string* why = nullptr);
std::optional<std::vector<std::string>> DecodeStringList(std::string_view text,
                                                         std::string* why = nullptr);

}  // namespace Json
}  // namespace KV
