#pragma once
#include "data/player/DataUser.h"

namespace tess::test {

// Encodes a move number into every part of a save point, so that a reader can tell whether the
// board, the tray and the score it finds belong to the same move.
constexpr int TRAYMODULUS = 37 * 37 * 37;

inline DataUser::SavePoint NumberedMove(int n) {
  DataUser::SavePoint p;
  p.boardBlockList.assign(8, std::vector<bool>(8, false));
  p.boardTypeList.assign(8, std::vector<int>(8, -1));
  p.boardStarList.assign(8, std::vector<bool>(8, false));
  int rest = n;
  for (int col = 7; col >= 0; --col, rest /= 10) {  // eight decimal digits in row 0
    p.boardTypeList[0][col] = rest % 10;
    p.boardBlockList[0][col] = true;
  }
  p.boardStarList[1][n % 8] = true;
  p.containerTypeList = {n % 37, (n / 37) % 37, (n / (37 * 37)) % 37};
  p.containerStarList = {n % 2 == 0, n % 3 == 0, n % 5 == 0};
  p.blockfloor = n;
  p.score = n;
  p.enerycount = n % 6;
  p.row = n % 3;
  p.bomb = (n / 3) % 3;
  return p;
}

// The move the board belongs to, or -1 when the board is not a numbered one.
inline int BoardMove(const DataUserSave& r) {
  if (r.boardTypeList.size() != 8 || r.boardStarList.size() != 8) return -1;
  int n = 0;
  for (int col = 0; col < 8; ++col) n = n * 10 + r.boardTypeList[0][col];
  return r.boardStarList[1][n % 8] ? n : -1;
}

// The move number modulo TRAYMODULUS that the tray belongs to, or -1.
inline int TrayMove(const DataUserSave& r) {
  if (r.containerTypeList.size() != 3 || r.containerStarList.size() != 3) return -1;
  const int n = r.containerTypeList[0] + 37 * r.containerTypeList[1] + 37 * 37 * r.containerTypeList[2];
  return r.containerStarList[0] == (n % 2 == 0) ? n : -1;
}

}  // namespace tess::test
