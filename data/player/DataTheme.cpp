/*
 * Keeps one state per board theme in a list that is stored whole. InitData accepts only a stored
 * list of the right length and value range, and otherwise begins again with theme 0 current.
 * Making a theme CURRENT through SetDataTheme demotes the old one, and GetCurrentThemeId finds the
 * current one by scanning.
 */
#include "data/player/DataTheme.h"

#include "data/player/DataKeys.h"
#include "data/player/GameSaveData.h"
#include "engine/base/Log.h"

namespace tess {

void DataTheme::InitData() {
  GameSaveData* store = GameSaveData::Instance();
  if (!store) return;
  std::optional<std::vector<int>> loaded = store->Load<std::vector<int>>(DataKeys::DataThemeName);
  if (loaded && IsThemeList(*loaded)) {
    dataThemes = std::move(*loaded);
    return;
  }
  if (loaded) engine::Log::Warning("DataTheme: the stored theme list is not 30 states of 0..2; starting from the initial list");
  dataThemes = InitialThemes();
  Store();
}

std::vector<int> DataTheme::InitialThemes() {
  std::vector<int> themes(THEMECOUNT, LOCKED);
  themes[0] = CURRENT;
  return themes;
}

int DataTheme::GetDataThemeState(int index) const {
  if (index < 0 || index >= static_cast<int>(dataThemes.size())) return LOCKED;
  return dataThemes[index];
}

void DataTheme::SetDataTheme(int index, int state) {
  if (index < 0 || index >= static_cast<int>(dataThemes.size()) || state < LOCKED || state > CURRENT) {
    engine::Log::Warning("DataTheme: ignoring theme " + std::to_string(index) + " state " + std::to_string(state));
    return;
  }
  // Demoting comes before the write, so choosing the theme that is already current still ends as
  // CURRENT. From {2, 0, 0}, setting index 2 to CURRENT gives {1, 0, 2}.
  if (state == CURRENT)
    for (int& entry : dataThemes)
      if (entry == CURRENT) entry = UNLOCKED;
  dataThemes[index] = state;
  Store();
}

int DataTheme::GetCurrentThemeId() const {
  for (size_t i = 0; i < dataThemes.size(); ++i)
    if (dataThemes[i] == CURRENT) return static_cast<int>(i);
  // With no CURRENT entry, theme 0 is the answer.
  return 0;
}

bool DataTheme::IsThemeList(const std::vector<int>& list) {
  if (list.size() != THEMECOUNT) return false;
  for (int state : list)
    if (state < LOCKED || state > CURRENT) return false;
  return true;
}

void DataTheme::Store() {
  if (GameSaveData* store = GameSaveData::Instance()) store->Save(DataKeys::DataThemeName, dataThemes);
}

}  // namespace tess
