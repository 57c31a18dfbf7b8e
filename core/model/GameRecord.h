#pragma once
#include <array>

namespace tess {

// A tray slot as the rules see it: the shape dealt there (-1 when the slot is empty), whether it
// carries a star square, and how many clockwise quarter turns the player gave it.
struct TraySlot {
  int shape = -1;
  bool star = false;
  int turns = 0;
  bool Empty() const { return shape < 0; }
};

// Everything of a game in progress besides the board: the truth the game screen, the tray and
// the prop buttons change and then show, the saved game is written from and read back into, and
// the rules entry point (GameRules) plays on. The board's truth is its BoardModel.
struct GameRecord {
  static constexpr int SLOTCOUNT = 3;

  int score = 0;         // the game screen's mTotalScore
  int shownScore = 0;    // its rolling counter, mCurrentScore
  int energy = 0;        // collected stars, mEneryCount (six pay a rotation charge)
  int propRow = 0;       // row clearers in stock
  int propBomb = 0;      // bombs in stock
  int piecesPlaced = 0;  // the tray's mCurrentBlockFloor
  std::array<TraySlot, SLOTCOUNT> tray{};
  bool continueUsed = false;
  bool gameOver = false;

  int TrayCount() const {
    int n = 0;
    for (const TraySlot& slot : tray) n += slot.Empty() ? 0 : 1;
    return n;
  }
};

}  // namespace tess
