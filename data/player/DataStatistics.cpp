/*
 * Counts app starts, games and wins, saving the whole record after each step. The header's
 * IsFirstPlay tests for 0, so it must be asked before StartBattle, while IsFirstWin tests for 1
 * and holds after the first WinBattle.
 */
#include "data/player/DataStatistics.h"

#include "data/player/DataKeys.h"
#include "data/player/GameSaveData.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"

namespace tess {

void DataStatistics::InitData() {
  GameSaveData* store = GameSaveData::Instance();
  if (!store) return;
  std::string why;
  std::optional<DataStatisticsSave> loaded = store->Load<DataStatisticsSave>(DataKeys::DataStatistics, &why);
  if (!why.empty()) engine::Log::Info("InitData exception = " + why);
  if (loaded) {
    mStatistics = *loaded;
    return;
  }
  // Nothing usable was loaded, so zeroed counters go into the store.
  mStatistics = DataStatisticsSave{};
  Store();
}

void DataStatistics::StartBattle() {
  // Stops at the int maximum, since a wrapped negative count would fail Validate.
  mStatistics.playtimes = engine::SaturatingAdd(mStatistics.playtimes, 1);
  Store();
}

void DataStatistics::WinBattle() {
  mStatistics.wintimes = engine::SaturatingAdd(mStatistics.wintimes, 1);
  Store();
}

void DataStatistics::OpenApp() {
  mStatistics.apptimes = engine::SaturatingAdd(mStatistics.apptimes, 1);
  Store();
}

void DataStatistics::SetRated() {
  mStatistics.isRated = true;
  Store();
}

void DataStatistics::Store() {
  if (GameSaveData* store = GameSaveData::Instance()) store->Save(DataKeys::DataStatistics, mStatistics);
}

}  // namespace tess
