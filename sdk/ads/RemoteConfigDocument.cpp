/*
 * Turns configuration text, either comma-separated lines or a JSON object, into key/value entries
 * plus a list of problem lines. FromEither looks at the first non-blank character and hands the
 * text to FromText or FromJson. A bad line or member costs only itself, while JSON that fails as a
 * whole yields no entries.
 */
#include "sdk/ads/RemoteConfigDocument.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/JsonDepth.h"
#include "sdk/ads/AdConfigSchema.h"

namespace KV {
namespace {

// Ordered: members keep their order in the text, which is the order the checker prints.
using json = nlohmann::ordered_json;

constexpr auto Split = &AdConfigSchema::Split;

// The JSON value as the text a key/value service hands out.
std::optional<std::string> AsSettingText(const json& value) {
  // Texts come out without quotes, and numbers and bools as JSON writes them (1.5 gives "1.5").
  // Null, arrays and objects give none, which FromJson reports as a problem.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean() || value.is_number()) return value.dump();
  return std::nullopt;
}

}  // namespace

// Decodes one code point per round. The lead byte gives the number of continuation bytes and its
// own payload bits, and each continuation byte adds six more. For C3 A9, `extra` is 1 and `code`
// starts at 3, then becomes (3 << 6) | 0x29 = 0xE9.
bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    int extra;
    uint32_t code;
    if (c < 0x80) {
      ++p;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    // The lead byte and its `extra` followers must all fit before any is read: with two bytes left
    // and `extra` 2, the sequence is cut short.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // `kLeast` is indexed by `extra` and holds the smallest value that needs that length. C0 AF
    // decodes to 0x2F, below 0x80, so it is refused as overlong.
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    p += extra + 1;
  }
  return true;
}

RemoteConfigDocument RemoteConfigDocument::FromText(std::string_view text) {
  RemoteConfigDocument doc;
  std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  // Starts at 1 to skip the header, so line numbers in the problems count from the header as 0.
  for (size_t index = 1; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    if (line.empty()) {
      doc.problems.push_back(fmt::format("default line : {} is empty!", index));
      continue;
    }
    if (!IsValidUtf8(line)) {
      doc.problems.push_back(fmt::format("default line : {} is not valid UTF-8; ignored", index));
      continue;
    }
    const auto fields = Split(line, ',');
    if (fields.size() < 3) {
      doc.problems.push_back(fmt::format("default line : {} has fewer than three fields; ignored", index));
      continue;
    }
    if (fields[0].empty()) {
      doc.problems.push_back(fmt::format("default line : {} has an empty key; ignored", index));
      continue;
    }
    if (doc.entries.Contains(fields[0]))
      doc.problems.push_back(
          fmt::format("default line : {} repeats the key {}; the later line wins", index, fields[0]));
    // The third field is the value: "speed,x,5,note" sets speed to 5. The pieces are views into
    // `text`, so they are copied here.
    doc.entries.Set(std::string(fields[0]), std::string(fields[2]));
  }
  return doc;
}

std::optional<RemoteConfigDocument> RemoteConfigDocument::FromJson(std::string_view text, std::string* why) {
  const auto fail = [&](std::string reason) -> std::optional<RemoteConfigDocument> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // The ordered object copies its members as it grows, recursively: a deep member would
  // overflow the stack before anything could be refused.
  if (engine::JsonDepth::Exceeds(text)) return fail(engine::JsonDepth::Refusal(text));
  // Repeated top-level keys: the parser keeps the last silently, the operator should hear it.
  std::set<std::string> seen;
  std::vector<std::string> repeated;
  const json::parser_callback_t noteKeys = [&](int depth, json::parse_event_t event, json& parsed) {
    // Depth 1 is the top-level object's own keys; the same key inside a nested object is not a
    // repeat. A key seen three times is noted twice.
    if (event == json::parse_event_t::key && depth == 1 && !seen.insert(parsed.get<std::string>()).second)
      repeated.push_back(parsed.get<std::string>());
    return true;
  };
  json parsed;
  try {
    parsed = json::parse(text.begin(), text.end(), noteKeys);
  } catch (const json::exception& e) {
    return fail(fmt::format("not JSON ({})", e.what()));
  }
  if (!parsed.is_object()) return fail(fmt::format("a JSON {}, not an object", parsed.type_name()));
  RemoteConfigDocument doc;
  for (const std::string& key : repeated)
    doc.problems.push_back(fmt::format("the key {} appears more than once; the last one wins", key));
  for (const auto& [key, value] : parsed.items()) {
    if (key.empty()) {
      doc.problems.push_back("an empty key; ignored");
      continue;
    }
    if (auto setting = AsSettingText(value)) {
      doc.entries.Set(std::string(key), std::move(*setting));
    } else {
      doc.problems.push_back(fmt::format("the value of {} is a JSON {}, not a text; ignored", key, value.type_name()));
    }
  }
  return doc;
}

RemoteConfigDocument RemoteConfigDocument::FromEither(std::string_view text, bool* isJson) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  const bool json = first != std::string_view::npos && text[first] == '{';
  if (isJson) *isJson = json;
  if (!json) return FromText(text);
  std::string why;
  if (auto doc = FromJson(text, &why)) return std::move(*doc);
  // A failed JSON document is not tried again as lines; the caller gets no entries and one problem
  // giving the reason.
  RemoteConfigDocument broken;
  broken.problems.push_back("the document is " + why);
  return broken;
}

}  // namespace KV
