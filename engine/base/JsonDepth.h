#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How deep a JSON text nests, counted without building anything. The JSON library copies,
// compares and prints values recursively, so a stored or downloaded document nested a hundred
// thousand deep overflows the stack the moment one of those runs; every reader of outside text
// (the store's records, the SDK settings, the ad configuration, the campaign document, the
// driver's seed) asks this first and refuses such a document. Strings are skipped (brackets
// inside them do not count); the text need not be valid JSON.
class JsonDepth {
 public:
  // Far deeper than any record or document of ours (a record of lists of lists is 3), far
  // shallower than what a thread's stack survives.
  static constexpr int kLimit = 64;
  // How many bytes of a refused text its log line quotes.
  static constexpr size_t kQuoted = 24;

  static int Of(std::string_view text);
  static bool Exceeds(std::string_view text, int limit = kLimit) { return Of(text, limit + 1) > limit; }
  // The reason a reader gives for a refused text: nested deeper than 64 levels; it begins
  // {"a": [[[[.... Only the first kQuoted bytes are quoted, anything but printable ASCII as "?":
  // the text is outside input and may be megabytes of anything.
  static std::string Refusal(std::string_view text, int limit = kLimit);
  static std::string Prefix(std::string_view text, size_t count = kQuoted);

 private:
  // Stops counting once `stopAt` is reached.
  static int Of(std::string_view text, int stopAt);
};

}  // namespace engine
