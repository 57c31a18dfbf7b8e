/*
 * Reads and writes ints, bools, strings and record text in the running engine's preference store.
 * Each access asks Store for it again, so no pointer is kept that could outlast the engine. Bools
 * travel through the int functions and records through SaveString, so the handling of a missing
 * engine sits in a few places.
 */
#include "sdk/prefs/KVPlayerPrefs.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/prefs/UnreadableRecord.h"
#include "sdk/util/KVLog.h"

namespace KV {

engine::PlayerPrefs* KVPlayerPrefs::Store() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    KVLog::Error("KVPlayerPrefs: no engine is running; the preference store is not reachable");
    return nullptr;
  }
  return &engine->Get<engine::PlayerPrefs>();
}

int KVPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  engine::PlayerPrefs* store = Store();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

bool KVPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
  // The default travels as 1 or 0, so an absent key gives it back unchanged, while a stored 2
  // reads as false.
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::string KVPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  engine::PlayerPrefs* store = Store();
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void KVPlayerPrefs::SaveInt(std::string_view key, int value) {
  if (engine::PlayerPrefs* store = Store()) {
    store->SetInt(key, value);
    store->Save();
  }
}

void KVPlayerPrefs::SaveBool(std::string_view key, bool value) { SaveInt(key, value ? 1 : 0); }

void KVPlayerPrefs::SaveString(std::string_view key, std::string_view value) {
  if (engine::PlayerPrefs* store = Store()) {
    store->SetString(key, value);
    store->Save();
  }
}

void KVPlayerPrefs::SaveJsonText(std::string_view name, const std::string& json) {
  const std::string prefix = "Save name: " + std::string(name);
  // Returning here leaves the value already stored under this name in place.
  if (json.empty() || json == "null") {
    KVLog::Warning(prefix + " , ToJson error!");
    return;
  }
  KVLog::Debug(prefix + " , value : " + json);
  SaveString(name, json);
}

void KVPlayerPrefs::Unreadable(std::string_view name, std::string_view text, const std::string& why) {
  KVLog::Warning("Load name: " + std::string(name) + " , FromJson error: " + why);
  // The refused text is handed over now, because a later save under the same name would overwrite
  // it.
  if (engine::PlayerPrefs* store = Store()) UnreadableRecord::Keep(*store, name, text, why);
}

}  // namespace KV
