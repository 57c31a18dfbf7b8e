#pragma once

namespace tess {

// The game's keys in the preference store (the SDK's are in sdk/prefs/KVPrefsKeys.h). Every one
// holds general JSON text written through GameSaveData.
struct DataKeys {
  static constexpr const char* DataUserSave = "DataUserSave";
  static constexpr const char* BigData = "BigData";
  static constexpr const char* DataQuest = "DataQuest";
  static constexpr const char* DataSettingSave = "DataSettingSave";
  static constexpr const char* DataStatistics = "DataStatistics";
  static constexpr const char* DataThemeName = "DataThemeName";
  static constexpr const char* InsertedCsvName = "InsertedCsvName";
};

}  // namespace tess
