/*
 * Answers switch queries from the copy in memory, which Awake fills through InitData; the setters
 * change that copy and save it through Store.
 */
#pragma once
#include "data/player/DataSettingSave.h"
#include "sdk/util/Singleton.h"

namespace tess {

// The sound-effect and music switches.
class DataSetting : public KV::Singleton<DataSetting> {
 public:
  void InitData();
  bool GetGameSound() const { return mSetting.sound; }
  bool GetGameMusic() const { return mSetting.music; }
  void SetGameSound(bool soun);
  void SetGameMusic(bool mus);

 protected:
  void Awake() override { InitData(); }

 private:
  void Store();
  DataSettingSave mSetting;
};

}  // namespace tess
