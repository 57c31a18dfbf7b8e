#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/AdConfigOpts.h"

namespace KV {

// An ad configuration document read into its entries, with what was wrong with it. Two forms:
//
//  - text (the shipped "Text/default"): lines split at line feeds; the first line is a header;
//    every other line is "key,<unused>,value[,ignored...]". A carriage return before the line
//    feed stays in the value. A file's closing line feed ends its last line, it adds no empty one.
//  - JSON (the remote settings): one object of key -> value; texts are taken as they are,
//    numbers and bools as their JSON text.
//
// Bad parts take their defaults: an empty line, a line with fewer than three fields, with
// invalid UTF-8 or with an empty key is skipped; a repeated key keeps the later value. Each
// such case adds one problem line for the log (or for the operators' checker).
struct RemoteConfigDocument {
  AdConfigOpts entries;
  std::vector<std::string> problems;

  static RemoteConfigDocument FromText(std::string_view text);
  // None, with the reason in `why`, when the text is not JSON or not an object.
  static std::optional<RemoteConfigDocument> FromJson(std::string_view text, std::string* why = nullptr);
  // Either form: JSON when the first non-blank character is "{".
  static RemoteConfigDocument FromEither(std::string_view text, bool* isJson = nullptr);
};

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace KV
