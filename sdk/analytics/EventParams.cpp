/*
 * Builds a JSON object by appending to one string, which starts as "{" and gets its closing brace
 * only in the copy that Json returns. Each public method writes a key through Key, then the value,
 * and returns the object so calls can be chained.
 */
#include "sdk/analytics/EventParams.h"

#include <fmt/format.h>

#include <cmath>

namespace KV {

EventParams& EventParams::Text(std::string_view key, std::string_view value) {
  Key(key);
  Quote(value);
  return *this;
}

EventParams& EventParams::Text(std::string_view key, const std::string* value) {
  if (value) return Text(key, std::string_view(*value));
  Key(key);
  text_ += "null";
  return *this;
}

EventParams& EventParams::Number(std::string_view key, double value) {
  Key(key);
  if (std::isfinite(value)) fmt::format_to(std::back_inserter(text_), "{}", value);
  else text_ += "null";
  return *this;
}

EventParams& EventParams::Integer(std::string_view key, std::int64_t value) {
  Key(key);
  fmt::format_to(std::back_inserter(text_), "{}", value);
  return *this;
}

EventParams& EventParams::Object(std::string_view key, const EventParams& inner) {
  Key(key);
  text_ += inner.Json();
  return *this;
}

void EventParams::Key(std::string_view key) {
  // A length of 1 means only the opening brace is there, so the first key gets no comma.
  if (text_.size() > 1) text_ += ',';
  Quote(key);
  text_ += ':';
}

void EventParams::Quote(std::string_view text) {
  text_ += '"';
  for (const char c : text) {
    switch (c) {
      case '"': text_ += "\\\""; break;
      case '\\': text_ += "\\\\"; break;
      case '\n': text_ += "\\n"; break;
      case '\r': text_ += "\\r"; break;
      case '\t': text_ += "\\t"; break;
      default:
        // The unsigned cast keeps UTF-8 bytes from 0x80 up from counting as control characters
        // where char is signed.
        if (static_cast<unsigned char>(c) < 0x20) fmt::format_to(std::back_inserter(text_), "\\u{:04x}", c);
        else text_ += c;
    }
  }
  text_ += '"';
}

}  // namespace KV
