#pragma once
#include <string>
#include <string_view>

namespace engine {
class PlayerPrefs;
}

namespace app {

// Writes a JSON object of key -> int or string into the preference store and flushes it, so a
// run can start from any saved game. Nothing is written unless the whole document is good; the
// answer is empty then, else the reason.
std::string SeedPrefs(std::string_view json, engine::PlayerPrefs& prefs);

}  // namespace app
