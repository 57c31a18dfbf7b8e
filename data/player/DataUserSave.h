#pragma once
#include <string>
#include <vector>

namespace tess {

// The saved game. The board lists are either empty or 8 lists of 8 cells in board order; the
// tray lists are parallel and hold at most the three tray slots.
struct DataUserSave {
  static constexpr int BOARDSIZE = 8;
  static constexpr int TRAYSIZE = 3;

  int currentScore = 0;
  int bestScore = 0;
  int enerytimes = 0;
  int currentblockfloor = 0;
  bool canContinue = true;
  bool dataEmpty = true;
  std::vector<std::vector<bool>> boardBlockList;
  std::vector<std::vector<int>> boardTypeList;
  std::vector<std::vector<bool>> boardStarList;
  std::vector<int> containerTypeList;
  std::vector<bool> containerStarList;
  int propRowCount = 0;
  int propBombCount = 0;

  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("currentScore", r.currentScore);
    v.Field("bestScore", r.bestScore);
    v.Field("enerytimes", r.enerytimes);
    v.Field("currentblockfloor", r.currentblockfloor);
    v.Field("canContinue", r.canContinue);
    v.Field("dataEmpty", r.dataEmpty);
    v.Field("boardBlockList", r.boardBlockList);
    v.Field("boardTypeList", r.boardTypeList);
    v.Field("boardStarList", r.boardStarList);
    v.Field("containerTypeList", r.containerTypeList);
    v.Field("containerStarList", r.containerStarList);
    v.Field("propRowCount", r.propRowCount);
    v.Field("propBombCount", r.propBombCount);
  }

  bool Validate(std::string& why) const;
};

}  // namespace tess
