#pragma once
#include <string>

namespace engine {

struct EngineConfig;

// The player's persistent data folder: EngineConfig::dataDir when set, else
// $XDG_DATA_HOME/tessarine, else ~/.local/share/tessarine. The store, the asset cache and the
// platform queries all name the same place through this one function. It does not create it.
std::string PlayerDataFolder(const EngineConfig& config);

// Creates `folder` and its parents when missing; false (with an error logged) when it cannot.
bool EnsureFolder(const std::string& folder);

}  // namespace engine
