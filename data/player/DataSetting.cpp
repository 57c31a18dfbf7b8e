/*
 * Loads the two switches from the preference store and writes the whole record back on each
 * change. When nothing loads, the defaults are stored at once.
 */
#include "data/player/DataSetting.h"

#include "data/player/DataKeys.h"
#include "data/player/GameSaveData.h"

namespace tess {

void DataSetting::InitData() {
  GameSaveData* store = GameSaveData::Instance();
  // Without a store the switches keep their in-memory values.
  if (!store) return;
  std::optional<DataSettingSave> loaded = store->Load<DataSettingSave>(DataKeys::DataSettingSave);
  if (loaded) {
    mSetting = *loaded;
    return;
  }
  mSetting = DataSettingSave{};
  Store();
}

void DataSetting::SetGameSound(bool soun) {
  mSetting.sound = soun;
  Store();
}

void DataSetting::SetGameMusic(bool mus) {
  mSetting.music = mus;
  Store();
}

void DataSetting::Store() {
  if (GameSaveData* store = GameSaveData::Instance()) store->Save(DataKeys::DataSettingSave, mSetting);
}

}  // namespace tess
