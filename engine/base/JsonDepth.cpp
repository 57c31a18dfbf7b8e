/*
 * One pass over the bytes tracks string state and bracket depth without recursion, so the check
 * itself cannot overflow the stack on deep input.
 */
#include "engine/base/JsonDepth.h"

#include <algorithm>
#include <climits>

namespace engine {

int JsonDepth::Of(std::string_view text) { return Of(text, INT_MAX); }

int JsonDepth::Of(std::string_view text, int stopAt) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        // For [[1],{}] the depth runs 1, 2, 1, 2, 1, 0 and the answer is 2.
        deepest = std::max(deepest, ++depth);
        if (deepest >= stopAt) return deepest;
        break;
      case ']':
      case '}':
        // Stray closers stay at zero; otherwise "]][" would count as -1 and hide real nesting.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest;
}

std::string JsonDepth::Refusal(std::string_view text, int limit) {
  return "nested deeper than " + std::to_string(limit) + " levels; it begins " + Prefix(text);
}

std::string JsonDepth::Prefix(std::string_view text, size_t count) {
  std::string out;
  for (const char c : text.substr(0, count)) out += c >= ' ' && c <= '~' ? c : '?';
  if (text.size() > count) out += "...";
  return out;
}

}  // namespace engine
