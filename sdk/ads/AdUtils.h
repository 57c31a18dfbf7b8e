#pragma once
#include <string>
#include <string_view>

#include "sdk/util/Utils.h"

namespace KV {

// The ad SDK's own small helpers. They behave exactly as their namesakes in Utils (one
// implementation serves both): the query parameter is returned undecoded, the last match wins,
// and text that is not a URL has no parameters; file writes refuse paths with ".." steps and
// replace the target whole.
class AdUtils {
 public:
  static std::string GetUrlParameter(std::string_view url, std::string_view parameterKey) {
    return Utils::GetUrlParameter(url, parameterKey);
  }
  // 32 lower-case hexadecimal digits of the text's MD5 digest (the asset cache's file names).
  static std::string Md5Sum(std::string_view strToEncrypt) { return Utils::Md5Sum(strToEncrypt); }
  // Creates the folder part (everything before the last "/") when missing, then writes `content`.
  static bool CreateFile(const std::string& filePath, std::string_view content) {
    return Utils::CreateFile(filePath, content);
  }
  static bool CreateFolder(const std::string& path) { return Utils::CreateFolder(path); }
  static bool isFileExists(const std::string& path) { return Utils::isFileExists(path); }
  static int ParserInt(std::string_view text, int defVal) { return Utils::ParserInt(text, defVal); }
  static int GetRandomInt(int max) { return Utils::GetRandomInt(max); }
};

}  // namespace KV
