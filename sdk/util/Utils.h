#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KV {

// Text, random, file and device helpers the SDK shares.
//
// The file operations act on exactly the path they are given: a path that is empty or holds a
// ".." step is refused with an error line, writes go to a temporary file that then replaces the
// target (so a link at the target is replaced, never written through, and a crash leaves the
// old file or the new one, not half of one), and deleting removes only a regular file.
class Utils {
 public:
  // The ad restriction list, in its stored order.
  static const std::vector<std::string> countryCodes;

  // Uniform in [0, max) from the current engine's random source; 0 when max <= 0.
  static int GetRandomInt(int max);
  template <class T>
  static void Shuffle(std::vector<T>& list);

  static int32_t GetTimeStamp();
  static int32_t GetUnixTime();
  static std::string FormatTime(int64_t seconds);

  // The decimal integer in `text` (blanks around it and a sign allowed), else `defVal`.
  static int ParserInt(std::string_view text, int defVal);
  // `text` split at every ","; none for an empty text.
  static std::optional<std::vector<std::string>> SplitStr(std::string_view text);
  // The value of `parameterKey` in the URL's query; the last "key=value" part wins; a part
  // that is not exactly two pieces around one "=" is skipped; empty when nothing matches.
  static std::string GetUrlParameter(std::string_view url, std::string_view parameterKey);
  static std::string Md5Sum(std::string_view text);

  // The player's persistent data folder.
  static std::string GetDataPath();
  static bool CreateFolder(const std::string& path);
  // Creates the folder part (up to the last "/") when missing, then writes all bytes.
  static bool CreateFile(const std::string& path, std::string_view bytes);
  static bool isFileExists(const std::string& path);
  static bool DeleteFile(const std::string& path);
  static bool CopyFile(const std::string& from, const std::string& to);

  // The locale's country code on Android; empty on every other platform.
  static std::string GetCountry();
  static bool IsAdRestrictArea();
  // On Android the app's task moves behind the others; elsewhere nothing happens.
  static void SentToBack();
  static bool IsTabletDevice() { return false; }
};

template <class T>
void Utils::Shuffle(std::vector<T>& list) {
  for (int n = static_cast<int>(list.size()); n > 1; --n) {
    using std::swap;
    swap(list[n - 1], list[GetRandomInt(n)]);
  }
}

}  // namespace KV
