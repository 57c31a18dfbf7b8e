#pragma once
#include <string_view>

namespace KV {

// How deep a JSON text nests, counted without building anything. The JSON library copies,
// compares and prints values recursively, so a stored or downloaded document nested a hundred
// thousand deep overflows the stack the moment one of those runs; every reader of outside text
// asks this first and refuses such a document. Strings are skipped (brackets inside them do not
// count); the text need not be valid JSON.
class JsonDepth {
 public:
  // Far deeper than any record or document of ours (a record of lists of lists is 3), far
  // shallower than what a thread's stack survives.
  static constexpr int kLimit = 64;

  static int Of(std::string_view text);
  static bool Exceeds(std::string_view text, int limit = kLimit) { return Of(text, limit + 1) > limit; }

 private:
  // Stops counting once `stopAt` is reached.
  static int Of(std::string_view text, int stopAt);
};

}  // namespace KV
