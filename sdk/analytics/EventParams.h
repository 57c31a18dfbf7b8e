#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace KV {

// The parameters of one logged service call as a compact JSON object's text, written directly:
// the back-ends log every call on the main thread, so this stays a few string appends.
class EventParams {
 public:
  EventParams& Text(std::string_view key, std::string_view value);
  // An absent text is JSON null.
  EventParams& Text(std::string_view key, const std::string* value);
  // Not-a-number and infinities are JSON null.
  EventParams& Number(std::string_view key, double value);
  EventParams& Integer(std::string_view key, std::int64_t value);
  // `inner` as a nested object.
  EventParams& Object(std::string_view key, const EventParams& inner);

  std::string Json() const { return text_ + "}"; }

 private:
  void Key(std::string_view key);
  void Quote(std::string_view text);

  std::string text_ = "{";
};

}  // namespace KV
