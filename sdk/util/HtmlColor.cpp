/*
 * Turns a colour text into an engine colour by one of two paths, chosen by its first character.
 * After a '#' the rest goes to ParseHex; other text is lower-cased and looked up in a fixed table
 * of names. Text that fits neither path gives no value rather than a default colour.
 */
#include "sdk/util/HtmlColor.h"

#include <cctype>
#include <string>

namespace KV {
namespace {

struct Named {
  std::string_view name;
  int r, g, b;
};
// Names here must be lower case, because the lookup compares them with lower-cased input.
constexpr Named kNames[] = {
    {"red", 255, 0, 0},       {"cyan", 0, 255, 255},      {"blue", 0, 0, 255},      {"darkblue", 0, 0, 160},
    {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128}, {"yellow", 255, 255, 0},  {"lime", 0, 255, 0},
    {"fuchsia", 255, 0, 255}, {"white", 255, 255, 255},   {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},  {"black", 0, 0, 0},          {"orange", 255, 165, 0},   {"brown", 165, 42, 42},
    {"maroon", 128, 0, 0},    {"green", 0, 128, 0},        {"olive", 128, 128, 0},    {"navy", 0, 0, 128},
    {"teal", 0, 128, 128},    {"aqua", 0, 255, 255},       {"magenta", 255, 0, 255},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<engine::Color> ParseHex(std::string_view digits) {
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int values[8];
  for (size_t i = 0; i < n; ++i)
    if ((values[i] = HexDigit(digits[i])) < 0) return std::nullopt;
  const bool shortForm = n <= 4;
  const size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 255, so the forms with three channels come out opaque.
  int bytes[4] = {0, 0, 0, 255};
  // Multiplying by 17 doubles a short digit: F gives 255 and 8 gives 136, as FF and 88 would, so
  // F80 becomes 255, 136, 0.
  for (size_t c = 0; c < channels; ++c)
    bytes[c] = shortForm ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];
  return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') return ParseHex(text.substr(1));
  std::string lower(text);
  // The cast is needed because std::tolower is undefined for negative char values other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Named& named : kNames)
    if (named.name == lower) return engine::Color::FromBytes(named.r, named.g, named.b);
  return std::nullopt;
}

}  // namespace KV
