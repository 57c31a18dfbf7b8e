#pragma once
#include <vector>

#include "data/player/DataUserSave.h"
#include "sdk/util/Singleton.h"

namespace tess {

// The saved game, the best score and the once-per-game continue flag. Every change stores the
// whole record under "DataUserSave" at once.
class DataUser : public KV::Singleton<DataUser> {
 public:
  // Everything the end of a move saves, stored as one transaction by SaveMove.
  struct SavePoint {
    std::vector<std::vector<bool>> boardBlockList;
    std::vector<std::vector<int>> boardTypeList;
    std::vector<std::vector<bool>> boardStarList;
    std::vector<int> containerTypeList;
    std::vector<bool> containerStarList;
    int blockfloor = 0;
    int score = 0;
    int enerycount = 0;
    int row = 0;
    int bomb = 0;
  };

  void InitUserData();
  DataUserSave& GetDataUser() { return mUserSave; }
  int GetBestScore() const { return mUserSave.bestScore; }
  void SetBestScore(int score);
  void SetBoardList(const std::vector<std::vector<bool>>& boardblockList,
                    const std::vector<std::vector<int>>& boardtypeList,
                    const std::vector<std::vector<bool>>& boardstarList);
  void SetContainerList(const std::vector<int>& type, const std::vector<bool>& star, int blockfloor);
  void SaveElement(int score, int enerycount, int row, int bomb);
  void SaveRow(int row);
  void SaveBomb(int bomb);
  bool CanContinue();
  void SetCanContinue();
  void RecoverContinue();
  void ClearData();

  // The end-of-move save: board, tray, then score, energy and props, exactly as the three
  // separate calls store them, but committed together so that a crash never leaves the board of
  // one move beside the tray of another.
  void SaveMove(const SavePoint& point);

 protected:
  void Awake() override { InitUserData(); }

 private:
  // Stores `next` and makes it the live record; a record that the loader would reject (a
  // caller's malformed board, say) is refused with an error, so it can never cost the player the
  // stored game at the next launch.
  void Commit(DataUserSave next);
  void SaveUserData();

  DataUserSave mUserSave;
};

}  // namespace tess
