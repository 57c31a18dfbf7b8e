/*
 * Gathers the SDK's small helpers for numbers, text, files and region checks. Time and hashing
 * calls are passed on to their own modules. File writes share one path: SafePath checks the name
 * first, then WriteReplacing fills a neighbouring temporary file and renames it over the target.
 * File failures come back as false instead of an exception from the file system calls, which use
 * error codes.
 */
#include "sdk/util/Utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/Md5.h"
#include "sdk/util/TimerUtils.h"

namespace KV {
namespace fs = std::filesystem;

const std::vector<std::string> Utils::countryCodes = {
    "US", "GB", "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU",
    "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE"};

namespace {

// Gives one part more than there are separators, so "a,,b" has three parts with an empty one in
// the middle, and an empty text has one empty part. The parts are views into `text` and must not
// outlive it.
std::vector<std::string_view> SplitView(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Refuses what would reach outside the path the caller named.
bool SafePath(const std::string& path, std::string_view operation) {
  bool ok = !path.empty();
  // Compares whole path steps, so "a/../b" is refused while a name such as "a..b" passes.
  for (const auto& step : fs::path(path))
    if (step == "..") ok = false;
  if (!ok) KVLog::Error(fmt::format("Utils.{}: refused the path \"{}\"", operation, path));
  return ok;
}

bool WriteReplacing(const fs::path& target, std::string_view bytes, std::string_view operation) {
  // The temporary file sits beside the target, which keeps both in one folder for the rename.
  fs::path temp = target;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the test, so that a failure to write buffered bytes is seen here. The
    // enclosing block then closes the file before it is renamed.
    out.flush();
    if (!out) {
      KVLog::Error(fmt::format("Utils.{}: cannot write {}", operation, target.string()));
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temp, target, error);
  if (error) {
    KVLog::Error(fmt::format("Utils.{}: cannot replace {} ({})", operation, target.string(), error.message()));
    fs::remove(temp, error);
    return false;
  }
  return true;
}

}  // namespace

int Utils::GetRandomInt(int max) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    KVLog::Error("Utils.GetRandomInt: no running engine; answering 0");
    return 0;
  }
  return engine->GetRandom().Range(0, max);
}

int32_t Utils::GetTimeStamp() { return TimerUtils::GetTimeStamp(); }
int32_t Utils::GetUnixTime() { return TimerUtils::GetUnixTime(); }
std::string Utils::FormatTime(int64_t seconds) { return TimerUtils::FormatTime(seconds); }

int Utils::ParserInt(std::string_view text, int defVal) {
  text = Trim(text);
  // from_chars accepts a minus but no plus, so the plus is removed by hand. The second test stops
  // "+-5" from being read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return defVal;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12px" gives the default, as do an empty text and a number
  // too large for int.
  if (error != std::errc{} || end != text.data() + text.size()) return defVal;
  return value;
}

std::optional<std::vector<std::string>> Utils::SplitStr(std::string_view text) {
  // Without this test SplitView would return one empty part instead of none.
  if (text.empty()) return std::nullopt;
  std::vector<std::string> parts;
  for (std::string_view part : SplitView(text, ',')) parts.emplace_back(part);
  return parts;
}

std::string Utils::GetUrlParameter(std::string_view url, std::string_view parameterKey) {
  const size_t question = url.find('?');
  if (question == std::string_view::npos) return {};
  std::string_view query = url.substr(question + 1);
  // Cuts off the fragment; with no "#" the whole query stays. For the key a, "?a=1&a=2#a=9" gives
  // "2".
  query = query.substr(0, query.find('#'));
  std::string value;
  for (std::string_view part : SplitView(query, '&')) {
    // "a=" makes two pieces and sets an empty value, while "a=b=c" makes three and is skipped. The
    // value is returned as written, with no percent-decoding.
    const auto pieces = SplitView(part, '=');
    if (pieces.size() == 2 && pieces[0] == parameterKey) value = std::string(pieces[1]);
  }
  return value;
}

std::string Utils::Md5Sum(std::string_view text) { return Md5Hex(text); }

std::string Utils::GetDataPath() {
  engine::Engine* engine = engine::Engine::Current();
  return engine::PlayerDataFolder(engine ? engine->Config() : engine::EngineConfig{});
}

bool Utils::CreateFolder(const std::string& path) {
  if (!SafePath(path, "CreateFolder")) return false;
  std::error_code error;
  fs::create_directories(path, error);
  // Success is read from the error code, because create_directories also returns false when the
  // folder already exists.
  if (error) KVLog::Error(fmt::format("Utils.CreateFolder: cannot create {} ({})", path, error.message()));
  return !error;
}

bool Utils::CreateFile(const std::string& path, std::string_view bytes) {
  if (!SafePath(path, "CreateFile")) return false;
  const size_t slash = path.rfind('/');
  // A name without a slash, or with its only slash at the front, has no folder to create.
  if (slash != std::string::npos && slash > 0 && !CreateFolder(path.substr(0, slash))) return false;
  return WriteReplacing(path, bytes, "CreateFile");
}

bool Utils::isFileExists(const std::string& path) {
  std::error_code error;
  // This follows links, so a link to a regular file counts as existing, although DeleteFile
  // refuses that same link.
  return !path.empty() && fs::is_regular_file(path, error);
}

bool Utils::DeleteFile(const std::string& path) {
  if (!SafePath(path, "DeleteFile")) return false;
  std::error_code error;
  // symlink_status looks at the link itself and not at what it points to, so a link is not a
  // regular file here and stays in place.
  if (!fs::is_regular_file(fs::symlink_status(path, error))) return false;
  return fs::remove(path, error);
}

bool Utils::CopyFile(const std::string& from, const std::string& to) {
  if (!SafePath(from, "CopyFile") || !SafePath(to, "CopyFile")) return false;
  std::ifstream in(from, std::ios::binary);
  std::error_code error;
  if (!in || !fs::is_regular_file(from, error)) {
    KVLog::Error(fmt::format("Utils.CopyFile: cannot read {}", from));
    return false;
  }
  // The source is read completely before the target is touched, so copying a file onto itself
  // keeps its content. Unlike CreateFile, this does not create the target's folder.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return WriteReplacing(to, bytes, "CopyFile");
}

std::string Utils::GetCountry() {
  // No build of this engine runs on Android, so there is no locale bridge to ask.
  return {};
}

bool Utils::IsAdRestrictArea() {
  const std::string code = GetCountry();
  const bool restricted = std::find(countryCodes.begin(), countryCodes.end(), code) != countryCodes.end();
  KVLog::Info(fmt::format("AdSdk Utils, countryCode: {}, IsAdRestrictArea: {}", code, restricted ? "True" : "False"));
  return restricted;
}

void Utils::SentToBack() {}

}  // namespace KV
