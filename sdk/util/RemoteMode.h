/*
 * Names the sources of the ad configuration and maps them to text and back; the lookup by name
 * compares with RemoteModeName, so each spelling is kept in one place.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace KV {

// Which source the ad configuration comes from.
enum class RemoteMode : int32_t { Undefine = 0, Local = 1, EngineSettings = 2, Firebase = 3 };

constexpr std::string_view RemoteModeName(RemoteMode mode) {
  switch (mode) {
    case RemoteMode::Undefine: return "Undefine";
    case RemoteMode::Local: return "Local";
    case RemoteMode::EngineSettings: return "EngineSettings";
    case RemoteMode::Firebase: return "Firebase";
  }
  return "Undefine";
}

// The match is exact, so "local" gives none. A new mode must join this list too, or its name will
// not be found.
constexpr std::optional<RemoteMode> RemoteModeFromName(std::string_view name) {
  for (RemoteMode mode : {RemoteMode::Undefine, RemoteMode::Local, RemoteMode::EngineSettings, RemoteMode::Firebase})
    if (RemoteModeName(mode) == name) return mode;
  return std::nullopt;
}

}  // namespace KV
