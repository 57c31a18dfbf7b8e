/*
 * Turns records and lists into JSON text and back, reporting bad input by a false or empty result
 * with a reason. The writers collect members in an ordered document, which Dump turns into text.
 * On the way back Parse checks the text, and the Convert overloads accept a value only if its JSON
 * type and range fit the C++ type. JsonReader remembers the first mismatch, and the functions in
 * Json::detail carry it up to the caller.
 */
#include "sdk/prefs/JsonFields.h"

#include <fmt/format.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/base/JsonDepth.h"

namespace KV {
namespace {

using Document = nlohmann::ordered_json;

// Stored text may hold any bytes; a bad UTF-8 sequence must not make encoding throw.
std::string Dump(const Document& value) {
  // An indent of -1 puts everything on one line. Text with bad bytes is stored with replacement
  // characters, so it does not read back byte for byte.
  return value.dump(-1, ' ', false, Document::error_handler_t::replace);
}

bool Convert(const Document& j, int& out) {
  // The library also counts unsigned numbers as integers, so they are kept out here and handled
  // below. The parser stores -5 as signed and 3000000000 as unsigned; the latter is above INT_MAX
  // and is refused, not wrapped.
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    const auto v = j.get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  // Floating-point numbers end here, even whole ones: 3.0 is not accepted as an int.
  return false;
}

bool Convert(const Document& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool Convert(const Document& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

// Fills a local list and moves it out only when every element fits, so [1, "a"] read as ints fails
// and leaves `out` as it was. Lists of lists work by calling this template again for each inner
// list.
template <class T>
bool Convert(const Document& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  std::vector<T> list;
  list.reserve(j.size());
  for (const Document& element : j) {
    T value{};
    if (!Convert(element, value)) return false;
    list.push_back(std::move(value));
  }
  out = std::move(list);
  return true;
}

// std::vector<bool> may hand out proxy objects, so each element is copied into a plain bool first.
// This overload has to stand before the template below, or the template would not find it for the
// inner lists of a list of bool lists.
Document ToJson(const std::vector<bool>& list) {
  Document array = Document::array();
  for (bool b : list) array.push_back(b);
  return array;
}

template <class T>
Document ToJson(const std::vector<T>& list) {
  Document array = Document::array();
  for (const T& element : list) {
    // A string has begin() too, so it is excluded by name and stored as one value. Inner vectors
    // recurse: {{1, 2}, {3}} becomes [[1,2],[3]].
    if constexpr (requires { element.begin(); } && !std::is_same_v<T, std::string>) {
      array.push_back(ToJson(element));
    } else {
      array.push_back(element);
    }
  }
  return array;
}

// The document, or a discarded value with `why` set. Depth is checked before parsing: the
// library builds an ordered object recursively, so a deep enough record would crash the game at
// every launch instead of counting as absent.
Document Parse(std::string_view text, std::string& why) {
  if (engine::JsonDepth::Exceeds(text)) {
    why = fmt::format("nested deeper than {}", engine::JsonDepth::kLimit);
    return Document(Document::value_t::discarded);
  }
  // The null pointer means no parser callback, and false turns exceptions off: malformed text
  // comes back as a discarded value, which callers must test before using the result.
  Document parsed = Document::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) why = "not valid JSON";
  return parsed;
}

}  // namespace

// The header only forward-declares the document type, so the constructor, destructor and move are
// defined here, where the type is complete and unique_ptr can delete it.
JsonWriter::JsonWriter() : object_(std::make_unique<Document>(Document::object())) {}
JsonWriter::~JsonWriter() = default;
// A moved-from writer holds no document, so calling Field or Text on it would dereference null.
JsonWriter::JsonWriter(JsonWriter&&) noexcept = default;

// Writing a name a second time replaces its value and keeps its first position.
void JsonWriter::Field(std::string_view name, int value) { (*object_)[std::string(name)] = value; }
void JsonWriter::Field(std::string_view name, bool value) { (*object_)[std::string(name)] = value; }
void JsonWriter::Field(std::string_view name, const std::string& value) {
  (*object_)[std::string(name)] = value;
}
void JsonWriter::Field(std::string_view name, const std::vector<int>& value) {
  (*object_)[std::string(name)] = ToJson(value);
}
void JsonWriter::Field(std::string_view name, const std::vector<bool>& value) {
  (*object_)[std::string(name)] = ToJson(value);
}
void JsonWriter::Field(std::string_view name, const std::vector<std::string>& value) {
  (*object_)[std::string(name)] = ToJson(value);
}
void JsonWriter::Field(std::string_view name, const std::vector<std::vector<int>>& value) {
  (*object_)[std::string(name)] = ToJson(value);
}
void JsonWriter::Field(std::string_view name, const std::vector<std::vector<bool>>& value) {
  (*object_)[std::string(name)] = ToJson(value);
}

std::string JsonWriter::Text() const { return Dump(*object_); }

JsonListWriter::JsonListWriter() : array_(std::make_unique<Document>(Document::array())) {}
JsonListWriter::~JsonListWriter() = default;
// Takes over the element's document instead of copying it, so the element should not be written to
// or read afterwards.
void JsonListWriter::Append(JsonWriter&& element) { array_->push_back(std::move(*element.object_)); }
std::string JsonListWriter::Text() const { return Dump(*array_); }

// Only a reference is kept, so the document must outlive the reader.
JsonReader::JsonReader(const Document& object) : object_(object) {}

template <class T>
void JsonReader::Read(std::string_view name, T& value, const char* expected) {
  // After the first failure the remaining members are skipped, so the error names the first bad
  // member in the order of Fields.
  if (Failed()) return;
  auto it = object_.find(name);
  if (it == object_.end()) return;
  // Convert assigns only on success, so a member of the wrong type leaves the field unchanged.
  if (!Convert(*it, value)) error_ = fmt::format("member \"{}\" is not {}", name, expected);
}

void JsonReader::Field(std::string_view name, int& value) { Read(name, value, "a 32-bit int"); }
void JsonReader::Field(std::string_view name, bool& value) { Read(name, value, "a bool"); }
void JsonReader::Field(std::string_view name, std::string& value) { Read(name, value, "a string"); }
void JsonReader::Field(std::string_view name, std::vector<int>& value) {
  Read(name, value, "a list of int");
}
void JsonReader::Field(std::string_view name, std::vector<bool>& value) {
  Read(name, value, "a list of bool");
}
void JsonReader::Field(std::string_view name, std::vector<std::string>& value) {
  Read(name, value, "a list of string");
}
void JsonReader::Field(std::string_view name, std::vector<std::vector<int>>& value) {
  Read(name, value, "a list of lists of int");
}
void JsonReader::Field(std::string_view name, std::vector<std::vector<bool>>& value) {
  Read(name, value, "a list of lists of bool");
}

namespace Json {

namespace detail {

bool ReadObject(std::string_view text, const std::function<bool(JsonReader&, std::string&)>& visit,
                std::string& why) {
  const Document parsed = Parse(text, why);
  if (parsed.is_discarded()) return false;
  if (!parsed.is_object()) {
    why = "not a JSON object";
    return false;
  }
  JsonReader reader(parsed);
  return visit(reader, why);
}

bool ReadObjectList(std::string_view text,
                    const std::function<bool(JsonReader&, std::string&)>& visitElement,
                    std::string& why) {
  const Document parsed = Parse(text, why);
  if (parsed.is_discarded()) return false;
  if (!parsed.is_array()) {
    why = "not a JSON list";
    return false;
  }
  // One bad element refuses the whole list, and the elements after it are not visited. The index,
  // counted from 0, goes in front of the reason.
  for (size_t i = 0; i < parsed.size(); ++i) {
    if (!parsed[i].is_object()) {
      why = fmt::format("element {} is not a JSON object", i);
      return false;
    }
    JsonReader reader(parsed[i]);
    std::string error;
    if (!visitElement(reader, error)) {
      why = fmt::format("element {}: {}", i, error);
      return false;
    }
  }
  return true;
}

}  // namespace detail

std::string EncodeValue(const std::vector<int>& list) { return Dump(ToJson(list)); }
std::string EncodeValue(const std::vector<std::string>& list) { return Dump(ToJson(list)); }

// Decodes a bare list that is not wrapped in a record. The text "[]" gives an empty list, which
// differs from none. The reason is gathered in a local string because `why` may be null.
template <class T>
std::optional<std::vector<T>> DecodeList(std::string_view text, std::string* why, const char* expected) {
  std::string error;
  const Document parsed = Parse(text, error);
  std::vector<T> list;
  if (parsed.is_discarded()) {
    if (why) *why = error;
    return std::nullopt;
  }
  if (!Convert(parsed, list)) {
    if (why) *why = fmt::format("not {}", expected);
    return std::nullopt;
  }
  return list;
}

std::optional<std::vector<int>> DecodeIntList(std::string_view text, std::string* why) {
  return DecodeList<int>(text, why, "a list of int");
}

std::optional<std::vector<std::string>> DecodeStringList(std::string_view text, std::string* why) {
  return DecodeList<std::string>(text, why, "a list of string");
}

}  // namespace Json
}  // namespace KV
