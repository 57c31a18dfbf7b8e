/*
 * Chooses the player's data folder and, as a separate step, creates it. The first usable source
 * wins: the configured folder, an absolute XDG_DATA_HOME, HOME, then a folder relative to the
 * working directory.
 */
#include "engine/platform/DataFolder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one look the same to the caller, so both fall through to the
  // next choice.
  return value ? std::string(value) : std::string();
}

}  // namespace

std::string PlayerDataFolder(const EngineConfig& config) {
  if (!config.dataDir.empty()) return config.dataDir;
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  const std::string xdg = FromEnvironment("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/tessarine";
  const std::string home = FromEnvironment("HOME");
  if (!home.empty()) return home + "/.local/share/tessarine";
  return ".tessarine";
}

bool EnsureFolder(const std::string& folder) {
  std::error_code error;
  // The return value is ignored because it is false for a folder that already exists.
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    Log::Error(fmt::format("Platform: cannot create the data folder {} ({})", folder, error.message()));
    return false;
  }
  return true;
}

}  // namespace engine
