#pragma once
#include <optional>
#include <vector>

#include "core/config/ConfigConst.h"
#include "data/player/BigData.h"
#include "data/player/DataQuestItem.h"
#include "sdk/util/Singleton.h"

namespace tess {

// The 19 quests and the tallies that unlock them. Each tally feed that reaches a goal unlocks
// the first quest it meets and hands it back for the quest banner.
class DataQuest : public KV::Singleton<DataQuest> {
 public:
  void Init();
  void InitBigData();
  static std::vector<DataQuestItem> InitialQuestList();

  const std::vector<DataQuestItem>& GetQuestList() const { return dataQuestList; }
  bool GetQuestItemUnlock(ConfigConst::CONTAINER_TYPE containertype) const;
  void SetItemUnlock(int id);
  void SetItemInuse(int id);
  void SetItemUse(int id);

  BigData& GetBigData() { return bigData; }
  std::optional<DataQuestItem> AddStar(int star);
  std::optional<DataQuestItem> AddScore(int score);
  std::optional<DataQuestItem> AddRotate(int rotate);
  void AddRocket(int rocket);
  void AddBomb(int bomb);
  void UseRocket();
  void UseBomb();
  void ClearBigData();

  std::vector<DataQuestItem> dataQuestList;
  BigData bigData;

 protected:
  void Awake() override {
    Init();
    InitBigData();
  }

 private:
  static bool IsQuestListShaped(const std::vector<DataQuestItem>& list);
  static void AddTally(int& tally, int& maximum, int amount);
  void LevelStep();
  std::optional<DataQuestItem> UnlockFirstMet(ConfigConst::QUEST_TYPE type, int tally);
  DataQuestItem* Item(int id);
  void SaveQuestList();
  void SaveBigData();
};

}  // namespace tess
