/*
 * Checks a saved game for consistency. Validate runs a fixed chain of tests, from the board lists
 * through the tray to the counters, and stops at the first that fails, writing the reason into
 * `why` and returning false. On success `why` is left as the caller passed it.
 */
#include "data/player/DataUserSave.h"

#include <fmt/format.h>

#include "core/config/ConfigConst.h"

namespace tess {
namespace {

// A colour index or shape index: -1 (none) or one of the shapes.
bool IsShapeOrNone(int value) { return value == -1 || ConfigConst::IsShape(value); }

template <class Cell>
bool IsBoardShaped(const std::vector<std::vector<Cell>>& board) {
  // A save without a board is legal, so an empty list passes before the size tests.
  if (board.empty()) return true;
  if (board.size() != DataUserSave::BOARDSIZE) return false;
  for (const auto& row : board)
    if (row.size() != DataUserSave::BOARDSIZE) return false;
  return true;
}

}  // namespace

bool DataUserSave::Validate(std::string& why) const {
  if (!IsBoardShaped(boardBlockList) || !IsBoardShaped(boardTypeList) || !IsBoardShaped(boardStarList)) {
    why = "a board list is not 8 lists of 8 cells";
    return false;
  }
  // Each list is now known to hold 0 or 8 rows, so this catches a mix, such as a full
  // boardBlockList beside an empty boardStarList.
  if (boardBlockList.size() != boardTypeList.size() || boardBlockList.size() != boardStarList.size()) {
    why = "the three board lists differ in size";
    return false;
  }
  for (const auto& row : boardTypeList)
    for (int type : row)
      if (!IsShapeOrNone(type)) {
        why = fmt::format("board colour index {} is outside -1..{}", type, ConfigConst::SHAPECOUNT - 1);
        return false;
      }
  if (containerTypeList.size() > TRAYSIZE) {
    why = fmt::format("the tray holds {} pieces, more than {}", containerTypeList.size(), TRAYSIZE);
    return false;
  }
  if (containerTypeList.size() != containerStarList.size()) {
    why = "containerTypeList and containerStarList differ in length";
    return false;
  }
  for (int type : containerTypeList)
    if (!IsShapeOrNone(type)) {
      why = fmt::format("tray shape index {} is outside -1..{}", type, ConfigConst::SHAPECOUNT - 1);
      return false;
    }
  if (currentScore < 0 || bestScore < 0 || enerytimes < 0 || currentblockfloor < 0 || propRowCount < 0 ||
      propBombCount < 0) {
    why = "a counter is negative";
    return false;
  }
  return true;
}

}  // namespace tess
