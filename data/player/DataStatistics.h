#pragma once
#include "data/player/DataStatisticsSave.h"
#include "sdk/util/Singleton.h"

namespace tess {

// Counters of app starts and game starts; the first game is the one started at playtimes 0.
class DataStatistics : public KV::Singleton<DataStatistics> {
 public:
  void InitData();

  int playTimes() const { return mStatistics.playtimes; }
  int winTimes() const { return mStatistics.wintimes; }
  int appTimes() const { return mStatistics.apptimes; }
  bool isRated() const { return mStatistics.isRated; }

  bool IsFirstPlay() const { return mStatistics.playtimes == 0; }
  bool IsFirstWin() const { return mStatistics.wintimes == 1; }
  void StartBattle();
  void WinBattle();
  void OpenApp();
  void SetRated();

 protected:
  void Awake() override { InitData(); }

 private:
  void Store();
  DataStatisticsSave mStatistics;
};

}  // namespace tess
