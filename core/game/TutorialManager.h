#pragma once
#include <vector>

#include "sdk/util/Singleton.h"

namespace tess {

// The four boards of a first game, each solved with the one piece its tray holds, and the step
// the player is on:
//   0  a single square into the gap of row 4 (six stars collected: a rotation charge)
//   1  a domino that must be turned to fill the upright gap of rows 3 and 4
//   2  an L that completes row 4 and column 3 at once (a row clearer earned)
//   3  three squares in a column that complete rows 2 to 4 at once (a bomb earned)
// Next() from the last board answers false: the tutorial is over.
class TutorialManager : public KV::Singleton<TutorialManager> {
 public:
  enum BOARD_TYPE { EmptyType = 0, HasBlockType = 1, HasStarType = 2, FilledType = 3, TipType = 4 };
  static constexpr int BOARDCOUNT = 4;

  using Grid = std::vector<std::vector<int>>;

  void Setup();
  bool Next();

  int Step = 0;
  Grid boardCellTypelist1, boardCellTypelist2, boardCellTypelist3, boardCellTypelist4;
  Grid boardtypelist1, boardtypelist2, boardtypelist3, boardtypelist4;
  std::vector<int> containerTypelist1, containerTypelist2, containerTypelist3, containerTypelist4;
  std::vector<Grid> allBoardCellTypelist;
  std::vector<Grid> allBoardtypelist;
  std::vector<std::vector<int>> allContainerTypelist;
  Grid currentBoardCellTypeList;
  Grid currentBoardtypelist;
  std::vector<int> currentTypelist;

 protected:
  void Awake() override;

 private:
  void Build();
  void TakeStep(int step);
};

}  // namespace tess
