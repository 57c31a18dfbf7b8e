/*
 * Finds the deepest bracket nesting in one pass over the text, keeping only a few counters and no
 * recursion, so the check itself cannot overflow the stack.
 */
#include "sdk/util/JsonDepth.h"

#include <algorithm>
#include <climits>

namespace KV {

int JsonDepth::Of(std::string_view text) { return Of(text, INT_MAX); }

int JsonDepth::Of(std::string_view text, int stopAt) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // A backslash shields the next character, so the quote in \" does not end the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        deepest = std::max(deepest, ++depth);
        // Exceeds passes limit + 1, so with a limit of 64 the scan ends at the first bracket that
        // reaches depth 65.
        if (deepest >= stopAt) return deepest;
        break;
      case ']':
      case '}':
        // An unmatched closing bracket is ignored, which keeps the depth from going negative.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest;
}

}  // namespace KV
