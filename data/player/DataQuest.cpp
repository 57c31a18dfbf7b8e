/*
 * Keeps the quest list and the tallies in memory and writes the affected one back to the
 * preference store after a change. The star, score and rotate feeds update a tally, save it, then
 * let UnlockFirstMet look for a locked quest of that type whose goal is reached. Quest ids double
 * as list indexes, which IsQuestListShaped checks on load and Item relies on. ClearBigData starts
 * the per-game tallies again and lets LevelStep count another level.
 */
#include "data/player/DataQuest.h"

#include <algorithm>
#include <climits>

#include "data/player/DataKeys.h"
#include "data/player/GameSaveData.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "sdk/analytics/AnalyticsManager.h"

namespace tess {

void DataQuest::Init() {
  GameSaveData* store = GameSaveData::Instance();
  if (!store) return;
  std::optional<std::vector<DataQuestItem>> loaded = store->Load<std::vector<DataQuestItem>>(DataKeys::DataQuest);
  if (loaded && !IsQuestListShaped(*loaded)) {
    engine::Log::Warning("DataQuest: the stored quest list is not the 19 quests in order; starting from the initial list");
    loaded.reset();
  }
  dataQuestList = loaded ? std::move(*loaded) : InitialQuestList();
  // The list is saved back even when it loaded well.
  SaveQuestList();
}

void DataQuest::InitBigData() {
  GameSaveData* store = GameSaveData::Instance();
  if (!store) return;
  bigData = store->Load<BigData>(DataKeys::BigData).value_or(BigData{});
  SaveBigData();
}

std::vector<DataQuestItem> DataQuest::InitialQuestList() {
  std::vector<DataQuestItem> list;
  for (int i = 0; i < ConfigConst::QUESTCOUNT; ++i) {
    DataQuestItem item;
    item.mId = i;
    item.mContainerType = ConfigConst::QUEST_CONTAINERTYPES[i];
    item.mQuestType = ConfigConst::QUEST_INFOS[i].type;
    item.mPrice = ConfigConst::QUEST_INFOS[i].goal;
    list.push_back(item);
  }
  return list;
}

// True only while a quest for this shape is INUSE; one that is merely UNLOCKED gives false.
bool DataQuest::GetQuestItemUnlock(ConfigConst::CONTAINER_TYPE containertype) const {
  for (const DataQuestItem& item : dataQuestList)
    if (item.mContainerType == containertype && item.mState == DataQuestItem::INUSE) return true;
  return false;
}

void DataQuest::SetItemUnlock(int id) {
  if (DataQuestItem* item = Item(id)) {
    item->mState = DataQuestItem::UNLOCKED;
    item->hasUsed = false;
    SaveQuestList();
  }
}

void DataQuest::SetItemInuse(int id) {
  if (DataQuestItem* item = Item(id)) {
    item->mState = DataQuestItem::INUSE;
    item->hasUsed = true;
    SaveQuestList();
  }
}

// Puts a quest back to UNLOCKED but keeps hasUsed true, which sets it apart from one fresh from
// SetItemUnlock.
void DataQuest::SetItemUse(int id) {
  if (DataQuestItem* item = Item(id)) {
    item->mState = DataQuestItem::UNLOCKED;
    item->hasUsed = true;
    SaveQuestList();
  }
}

std::optional<DataQuestItem> DataQuest::AddStar(int star) {
  AddTally(bigData.collectstar, bigData.maxStar, star);
  SaveBigData();
  return UnlockFirstMet(ConfigConst::QUEST_TYPE::StarType, bigData.collectstar);
}

std::optional<DataQuestItem> DataQuest::AddScore(int score) {
  AddTally(bigData.collectscore, bigData.maxScore, score);
  // Runs after the tally so this score counts, and before the save so a new maxLevel is stored
  // with it.
  LevelStep();
  SaveBigData();
  return UnlockFirstMet(ConfigConst::QUEST_TYPE::ScoreType, bigData.collectscore);
}

std::optional<DataQuestItem> DataQuest::AddRotate(int rotate) {
  AddTally(bigData.collectrotate, bigData.maxRotate, rotate);
  SaveBigData();
  return UnlockFirstMet(ConfigConst::QUEST_TYPE::RotateType, bigData.collectrotate);
}

void DataQuest::AddRocket(int rocket) {
  bigData.collectrocket = engine::SaturatingAdd(bigData.collectrocket, rocket);
  SaveBigData();
}

void DataQuest::AddBomb(int bomb) {
  bigData.collectbomb = engine::SaturatingAdd(bigData.collectbomb, bomb);
  SaveBigData();
}

void DataQuest::UseRocket() {
  bigData.useRocket = engine::SaturatingAdd(bigData.useRocket, 1);
  SaveBigData();
}

void DataQuest::UseBomb() {
  bigData.useBomb = engine::SaturatingAdd(bigData.useBomb, 1);
  SaveBigData();
}

// The maxima, maxLevel among them, survive.
void DataQuest::ClearBigData() {
  bigData.collectstar = bigData.collectscore = bigData.collectrotate = 0;
  bigData.collectrocket = bigData.collectbomb = 0;
  bigData.useBomb = bigData.useRocket = 0;
  bigData.mFinishCurrentlevel = false;
  SaveBigData();
}

bool DataQuest::IsQuestListShaped(const std::vector<DataQuestItem>& list) {
  if (list.size() != static_cast<size_t>(ConfigConst::QUESTCOUNT)) return false;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].mId != static_cast<int>(i)) return false;
  return true;
}

// A tally saturates rather than wrapping into a negative count that the loader would reject.
void DataQuest::AddTally(int& tally, int& maximum, int amount) {
  // The sum is taken in long long so it cannot overflow before the clamp; 5 plus -8 gives 0.
  const long long sum = static_cast<long long>(tally) + amount;
  tally = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
  if (tally > maximum) maximum = tally;
}

// Advances at most one level until ClearBigData resets mFinishCurrentlevel. The bar is 400 points
// at maxLevel 0 and 450 at maxLevel 1; the LL keeps it from overflowing for a large maxLevel.
void DataQuest::LevelStep() {
  if (bigData.mFinishCurrentlevel) return;
  if (static_cast<long long>(bigData.collectscore) < bigData.maxLevel * 50LL + 400) return;
  const std::string level = std::to_string(bigData.maxLevel);
  if (KV::AnalyticsManager* analytics = KV::AnalyticsManager::Instance()) analytics->FinishLevel(level);
  engine::Log::Info("win at = " + level);
  bigData.maxLevel = engine::SaturatingAdd(bigData.maxLevel, 1);
  bigData.mFinishCurrentlevel = true;
}

// Unlocks at most one quest per call, in list order. With locked goals of 5 and 8 and a tally of
// 10, this call unlocks whichever comes first in the list and the next feed of that type can
// unlock the other.
std::optional<DataQuestItem> DataQuest::UnlockFirstMet(ConfigConst::QUEST_TYPE type, int tally) {
  for (const DataQuestItem& item : dataQuestList) {
    if (item.mQuestType != type || item.mState != DataQuestItem::LOCKED || item.mPrice > tally) continue;
    SetItemUnlock(item.mId);
    // Copied after the unlock, so the caller gets the quest as UNLOCKED.
    return dataQuestList[item.mId];
  }
  return std::nullopt;
}

// The pointer goes into dataQuestList and is good only until that vector is replaced or resized;
// null means the id is out of range.
DataQuestItem* DataQuest::Item(int id) {
  if (id < 0 || id >= static_cast<int>(dataQuestList.size())) {
    engine::Log::Warning("DataQuest: no quest " + std::to_string(id));
    return nullptr;
  }
  return &dataQuestList[id];
}

void DataQuest::SaveQuestList() {
  if (GameSaveData* store = GameSaveData::Instance()) store->Save(DataKeys::DataQuest, dataQuestList);
}

void DataQuest::SaveBigData() {
  if (GameSaveData* store = GameSaveData::Instance()) store->Save(DataKeys::BigData, bigData);
}

}  // namespace tess
