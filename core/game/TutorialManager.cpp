#include "core/game/TutorialManager.h"

#include <string>

#include "core/config/ConfigConst.h"

namespace tess {

namespace {

using Grid = TutorialManager::Grid;

// A board drawn as the designer draws it, one string per row: X closed, . free, T target, Bc a
// square of colour index c, Sc a square with a star. Cells are separated by spaces.
struct Drawn {
  Grid kinds;
  Grid colours;
};

Drawn Draw(const std::vector<std::string>& rows, int targetColour) {
  Drawn d;
  for (const std::string& row : rows) {
    std::vector<int> kinds, colours;
    for (size_t i = 0; i < row.size(); ++i) {
      const char c = row[i];
      if (c == ' ') continue;
      if (c == 'X') {
        kinds.push_back(TutorialManager::FilledType);
        colours.push_back(-1);
      } else if (c == '.') {
        kinds.push_back(TutorialManager::EmptyType);
        colours.push_back(-1);
      } else if (c == 'T') {
        kinds.push_back(TutorialManager::TipType);
        colours.push_back(targetColour);
      } else {  // B or S, then one digit
        kinds.push_back(c == 'S' ? TutorialManager::HasStarType : TutorialManager::HasBlockType);
        colours.push_back(row[++i] - '0');
      }
    }
    d.kinds.push_back(kinds);
    d.colours.push_back(colours);
  }
  return d;
}

constexpr const char* kClosedRow = "X  X  X  X  X  X  X  X";

int Shape(ConfigConst::CONTAINER_TYPE t) { return ConfigConst::Index(t); }

}  // namespace

void TutorialManager::Awake() { Build(); }

void TutorialManager::Build() {
  // Board 1: one square into the gap; the six stars of row 4 charge the rotate button.
  const Drawn one = Draw({kClosedRow, kClosedRow, kClosedRow, kClosedRow,  //
                          "S5 S5 S5 T  B4 S4 S4 S4",                      //
                          kClosedRow, kClosedRow, kClosedRow},
                         0);
  // Board 2: an upright gap that the lying domino fills only once turned.
  const Drawn two = Draw({kClosedRow, kClosedRow, kClosedRow,  //
                          "B3 B3 B3 T  B2 B2 B2 B2",            //
                          "B3 B3 B3 T  B2 B2 B2 B2",            //
                          kClosedRow, kClosedRow, kClosedRow},
                         0);
  // Board 3: the L completes row 4 and column 3 together: a row clearer.
  const Drawn three = Draw({"X  X  X  B7 X  X  X  X", "X  X  X  B7 X  X  X  X", "X  X  X  B7 X  X  X  X",
                            "X  X  X  B7 X  X  X  X",  //
                            "B7 B7 B7 T  T  T  B7 B7",  //
                            "X  X  X  T  X  X  X  X",   //
                            "X  X  X  B7 X  X  X  X", "X  X  X  B7 X  X  X  X"},
                           -1);
  // Board 4: three rows at once: a bomb.
  const Drawn four = Draw({kClosedRow, kClosedRow,       //
                           "B3 B3 B3 T  B2 B2 B2 B2",     //
                           "B3 B3 B3 T  B2 B2 B2 B2",     //
                           "B3 B3 B3 T  B2 B2 B2 B2",     //
                           kClosedRow, kClosedRow, kClosedRow},
                          0);
  boardCellTypelist1 = one.kinds;
  boardCellTypelist2 = two.kinds;
  boardCellTypelist3 = three.kinds;
  boardCellTypelist4 = four.kinds;
  boardtypelist1 = one.colours;
  boardtypelist2 = two.colours;
  boardtypelist3 = three.colours;
  boardtypelist4 = four.colours;
  // The piece stands in the middle slot, under the target.
  using CT = ConfigConst::CONTAINER_TYPE;
  containerTypelist1 = {-1, Shape(CT::T1_1), -1};
  containerTypelist2 = {-1, Shape(CT::T2_2), -1};
  containerTypelist3 = {-1, Shape(CT::T4_3), -1};
  containerTypelist4 = {-1, Shape(CT::T3_1), -1};
  allBoardCellTypelist = {boardCellTypelist1, boardCellTypelist2, boardCellTypelist3, boardCellTypelist4};
  allBoardtypelist = {boardtypelist1, boardtypelist2, boardtypelist3, boardtypelist4};
  allContainerTypelist = {containerTypelist1, containerTypelist2, containerTypelist3, containerTypelist4};
  TakeStep(Step);
}

void TutorialManager::Setup() {
  Step = 0;
  TakeStep(0);
}

bool TutorialManager::Next() {
  ++Step;
  if (Step >= BOARDCOUNT) return false;
  TakeStep(Step);
  return true;
}

void TutorialManager::TakeStep(int step) {
  if (step < 0 || step >= static_cast<int>(allBoardCellTypelist.size())) return;
  currentBoardCellTypeList = allBoardCellTypelist[step];
  currentBoardtypelist = allBoardtypelist[step];
  currentTypelist = allContainerTypelist[step];
}

}  // namespace tess
