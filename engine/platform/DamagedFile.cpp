/*
 * Sets a damaged database aside under a free, time-stamped name, along with its journal. Failures
 * are reported through error codes and an empty result, not by filesystem exceptions.
 */
#include "engine/platform/DamagedFile.h"

#include <fmt/format.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

bool Exists(const std::string& path) {
  std::error_code error;
  // The link itself is examined, not its target, so a dangling symbolic link still counts as a
  // taken name.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// `stem`, or `stem-2`, `stem-3`, ... : the first name taken neither by itself nor with a `-wal`.
std::string FreeName(const std::string& stem) {
  std::string name = stem;
  for (int n = 2; Exists(name) || Exists(name + "-wal"); ++n) name = fmt::format("{}-{}", stem, n);
  return name;
}

}  // namespace

std::string AsideName(const std::string& path, const std::string& why) {
  return FreeName(fmt::format("{}.{}-{}", path, why, UtcStamp()));
}

std::string MoveDamagedFileAside(const std::string& path) {
  if (!Exists(path)) return {};
  const std::string aside = AsideName(path, "corrupt");
  std::error_code error;
  // The main file moves first: if that fails, the journal and index have not been touched and
  // still belong to the file in place.
  std::filesystem::rename(path, aside, error);
  if (error) return {};
  if (Exists(path + "-wal")) {
    std::filesystem::rename(path + "-wal", aside + "-wal", error);
    if (error) std::filesystem::remove(path + "-wal", error);
  }
  std::filesystem::remove(path + "-shm", error);
  return aside;
}

}  // namespace engine
