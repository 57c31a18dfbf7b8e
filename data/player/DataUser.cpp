/*
 * Keeps the saved game in one record and stores that record whole when it changes. Setters that
 * take game data copy the live record, edit the copy and pass it to Commit, which validates before
 * replacing anything. The continue flag methods and ClearData edit the live record and save it
 * directly. SaveMove groups three setters into one commit of the preference store.
 */
#include "data/player/DataUser.h"

#include "data/player/DataKeys.h"
#include "data/player/GameSaveData.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tess {

void DataUser::InitUserData() {
  GameSaveData* store = GameSaveData::Instance();
  if (!store) return;
  mUserSave = store->Load<DataUserSave>(DataKeys::DataUserSave).value_or(DataUserSave{});
  // An offer left on screen when the app closed must not cost the next game its continue.
  if (mUserSave.dataEmpty) mUserSave.canContinue = true;
  SaveUserData();
}

// Records the current score as well: with a best of 500, a score of 300 sets currentScore to 300
// and leaves the best at 500.
void DataUser::SetBestScore(int score) {
  DataUserSave next = mUserSave;
  next.currentScore = score;
  if (score > next.bestScore) next.bestScore = score;
  Commit(std::move(next));
}

void DataUser::SetBoardList(const std::vector<std::vector<bool>>& boardblockList,
                            const std::vector<std::vector<int>>& boardtypeList,
                            const std::vector<std::vector<bool>>& boardstarList) {
  DataUserSave next = mUserSave;
  // Marks the record as holding a game, which stops InitUserData and RecoverContinue from giving
  // the continue back.
  next.dataEmpty = false;
  next.boardBlockList = boardblockList;
  next.boardTypeList = boardtypeList;
  next.boardStarList = boardstarList;
  Commit(std::move(next));
}

void DataUser::SetContainerList(const std::vector<int>& type, const std::vector<bool>& star, int blockfloor) {
  DataUserSave next = mUserSave;
  next.dataEmpty = false;
  next.containerTypeList = type;
  next.containerStarList = star;
  next.currentblockfloor = blockfloor;
  Commit(std::move(next));
}

void DataUser::SaveElement(int score, int enerycount, int row, int bomb) {
  DataUserSave next = mUserSave;
  next.currentScore = score;
  next.enerytimes = enerycount;
  next.propRowCount = row;
  next.propBombCount = bomb;
  Commit(std::move(next));
}

void DataUser::SaveRow(int row) {
  DataUserSave next = mUserSave;
  next.propRowCount = row;
  Commit(std::move(next));
}

void DataUser::SaveBomb(int bomb) {
  DataUserSave next = mUserSave;
  next.propBombCount = bomb;
  Commit(std::move(next));
}

// Asking changes the state: the flag is flipped and stored, and the value from before the flip is
// returned, so call it once per decision.
bool DataUser::CanContinue() {
  const bool could = mUserSave.canContinue;
  mUserSave.canContinue = !could;
  SaveUserData();
  return could;
}

void DataUser::SetCanContinue() {
  mUserSave.dataEmpty = true;
  mUserSave.canContinue = true;
  SaveUserData();
}

// Has an effect only while dataEmpty is set, so a game in progress keeps a spent continue spent.
void DataUser::RecoverContinue() {
  if (!mUserSave.dataEmpty) return;
  mUserSave.canContinue = true;
  SaveUserData();
}

// bestScore and canContinue are left alone.
void DataUser::ClearData() {
  mUserSave.boardBlockList.clear();
  mUserSave.boardTypeList.clear();
  mUserSave.boardStarList.clear();
  mUserSave.containerTypeList.clear();
  mUserSave.containerStarList.clear();
  mUserSave.currentScore = 0;
  mUserSave.enerytimes = 0;
  mUserSave.currentblockfloor = 0;
  mUserSave.propRowCount = 0;
  mUserSave.propBombCount = 0;
  mUserSave.dataEmpty = true;
  SaveUserData();
}

void DataUser::SaveMove(const SavePoint& point) {
  GameSaveData* store = GameSaveData::Instance();
  if (!store) return;
  // Must stay in scope until the last of the three calls, since they commit together.
  engine::PlayerPrefs::Batch oneCommit(store->Prefs());
  SetBoardList(point.boardBlockList, point.boardTypeList, point.boardStarList);
  SetContainerList(point.containerTypeList, point.containerStarList, point.blockfloor);
  SaveElement(point.score, point.enerycount, point.row, point.bomb);
}

void DataUser::Commit(DataUserSave next) {
  std::string why;
  // A refused record leaves both mUserSave and the store unchanged.
  if (!next.Validate(why)) {
    engine::Log::Error("DataUser: refusing to store a saved game that could not be read back (" + why + ")");
    return;
  }
  mUserSave = std::move(next);
  SaveUserData();
}

void DataUser::SaveUserData() {
  if (GameSaveData* store = GameSaveData::Instance()) store->Save(DataKeys::DataUserSave, mUserSave);
}

}  // namespace tess
