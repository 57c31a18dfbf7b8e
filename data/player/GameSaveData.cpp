/*
 * Moves record text between the templates of the class and PlayerPrefs, which is looked up from
 * the engine on each call. Nothing is cached here, so reads go to the store each time.
 */
#include "data/player/GameSaveData.h"

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/prefs/UnreadableRecord.h"

namespace tess {

std::string GameSaveData::GetData(std::string_view name) { return Prefs().GetString(name); }

bool GameSaveData::Exist(std::string_view name) { return Prefs().HasKey(name); }

engine::PlayerPrefs& GameSaveData::Prefs() { return GetEngine().Get<engine::PlayerPrefs>(); }

void GameSaveData::SaveText(std::string_view name, const std::string& text) {
  engine::PlayerPrefs& prefs = Prefs();
  prefs.SetString(name, text);
  // Without this the new text would be set but not flushed.
  prefs.Save();
}

void GameSaveData::Unreadable(std::string_view name, std::string_view text, const std::string& why) {
  engine::Log::Warning("GameSaveData: \"" + std::string(name) + "\" cannot be read (" + why +
                       "); it counts as absent");
  KV::UnreadableRecord::Keep(Prefs(), name, text, why);
}

}  // namespace tess
