#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/config/ShapeMatrix.h"
#include "core/model/BoardModel.h"
#include "core/model/GameRules.h"
#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tess {

class BlockContainer;
class BoardCell;
class NewBlock;
class UIGame;

// The 8 x 8 playing field: 64 cells under mBlockParent, rows 0..7 top to bottom, columns 0..7
// left to right, 80 units per cell. Its BoardModel is the truth of the field: every operation
// that changes the field changes the model first and then shows it on the cells, and every
// question is answered by the model alone. It plays a drop's consequences: settling, breaking full
// lines cell by cell, the line score, stars and earned props handed to the game screen, and it
// saves and restores the field from the model.
class Board : public engine::Component {
 public:
  static constexpr int ROWCOLUMN = 8;
  static constexpr float CELLSTEP = 80;
  static constexpr int BREAKFRAMES = 3;      // frames between two cells of a breaking line
  static constexpr int FLYTEXTFRAMES = 8;    // frames from the score to its fly text
  static constexpr double GRAYDELAY = 0.5;   // seconds from game over to the grey-out
  static constexpr double SHAKESECONDS = 1.2;

  using BoolGrid = std::vector<std::vector<bool>>;
  using IntGrid = std::vector<std::vector<int>>;
  struct SavedBoard {
    BoolGrid blocks;
    IntGrid types;
    BoolGrid stars;
  };

  // --- life cycle and persistence
  void CreateBoard();
  void StartNewGame();
  // Lists of the wrong shape leave the missing cells empty.
  void StartNewGameFromData(const BoolGrid& blocklist, const IntGrid& typelist, const BoolGrid& starlist);
  void StartNewGameFromTutrial(const IntGrid& boardCellStatelist, const IntGrid& typelist);
  // The three 8 x 8 lists, row by row, as they are saved.
  SavedBoard GetBoardSave() const;
  void SaveBoard();
  void DestoryAllBoard();
  engine::Vec3 GetPosition(int row, int column) const;
  BoardCell* GetCell(int row, int column) const;

  // A square put on (or taken off) one cell directly, as a saved game or a tutorial board would
  // lay it: the model changes, then the cell shows it.
  void SetSquare(int row, int column, bool hasBlock, int colorIndex, bool hasStar);
  // The piece settles on the cells its preview marked (one per square, in the piece's square
  // order): the model takes its squares, then the cells show them. Nothing clears.
  void SettlePiece(const std::vector<BoardCell*>& cells, const std::vector<NewBlock*>& squares);
  // A tray piece dropped on the cells its preview marked (one per square, in the piece's square
  // order), played through the rules (GameRules::Drop): the model settles it and clears the full
  // lines at once; then the cells show the squares settling and the lines breaking, the stars
  // and an earned prop go to the game screen, and the line score is counted. Answers the move.
  GameRules::Move PlacePiece(const BlockContainer& piece, const std::vector<BoardCell*>& cells, engine::Vec3 position);

  // --- during a drag
  bool CheckPlacingMoving(BoardCell* cell, NewBlock* block, BlockContainer* container);
  void CheckRemoveTemp(int containerType);
  void RecoverRemoveTemp();

  // --- lines
  std::vector<int> GetRemoveableHorizonLines(bool simulated) const;
  std::vector<int> GetRemoveableVerticalLines(bool simulated) const;
  std::vector<BoardCell*> GetEntireRow(int rowID) const;
  std::vector<BoardCell*> GetEntireColumn(int columnID) const;  // row 7 up to row 0
  void RemoveAllRemoveableLines(engine::Vec3 position);
  bool CheckClearAllBlock(bool shake);
  int CheckOccupancyRateOnBoard() const;

  // --- fit searches
  bool CheckOneMatrixCanPlace(BoardCell* cell, const ShapeMatrix& mMatrix);
  int CheckOneCanPlace(BlockContainer* placingBlockContainer);
  bool CheckAllCanPlaceByMatrix(const ShapeMatrix& mMatrix);
  bool CheckCreatContainerOK(std::span<const int> containers) const;
  // The tray-wide search and what it shows: the pieces' placeable looks, the video offer and the
  // hint cells. The search itself is SearchTray's, which changes nothing.
  int CheckAllCanPlace(const std::vector<BlockContainer*>& OnBoardContainers, bool canrotate);
  BoardModel::FitSearch SearchTray(const std::vector<BlockContainer*>& OnBoardContainers, bool canrotate) const;
  bool CheckGameOver(const std::vector<BlockContainer*>& onBoardContainer, bool canrotate);
  void CheckCanPlaceAfterRotate(BlockContainer* onBoardContainer);
  static ShapeMatrix RotateMatrixCounterClockwise(const ShapeMatrix& oldMatrix);
  void ShowHintBoardCell();
  void HideHintBoardCell();

  // --- end of game
  void GameOver();
  std::vector<BoardCell*> GetMaxSquareRemove() const;
  void GameContinue(engine::Callback<> finishCallback);

  // --- props
  std::vector<BoardCell*> GetRemoveHorizonCellByRocket(int rowIndex) const;
  std::vector<BoardCell*> GetRemoveNineCellByBomb(int rowIndex, int columnIndex) const;
  std::vector<BoardCell*> GetMaxBoardCells(int row, int column) const;
  void RemoveByPropRow(std::vector<BoardCell*> removeCells, engine::Callback<> finishCallback);
  void RemoveByPropBomb(const std::vector<BoardCell*>& removeCells, engine::Callback<> finishCallback);

  // --- tutorial
  void CloseTutrialGuide();

  // The field's truth.
  const BoardModel& Model() const { return model_; }
  // The cells show the model: each holds a square exactly where the model has one, with the
  // model's colour and star and that colour's sprite, and no preview lies over a square. Empty
  // when they do, else what the first wrong cell shows. Debug builds check it after each change.
  std::string Validate() const;

  // --- scene fields
  engine::SceneObject* mBoardBgParent = nullptr;
  engine::SceneObject* mBlockParent = nullptr;
  std::array<std::array<BoardCell*, ROWCOLUMN>, ROWCOLUMN> allBoardCellList{};
  std::vector<BoardCell*> tempChangeCells;
  std::vector<BoardCell*> hintCells;
  engine::RoutineHandle mGameOverRoutine;
  std::vector<BoardCell*> tempMatchCells;
  // The game screen that owns this board (it sets this when it prepares the board).
  engine::Ref<UIGame> mUIGame;

 private:
  bool HasCells() const { return allBoardCellList[0][0] != nullptr; }
  template <class F>
  void ForEachCell(F&& f);
  // Shows the model on every cell (a new, restored or emptied field).
  void ShowModel();
  void CheckCellsShowModel() const;
  void EmptyCell(BoardCell* cell);
  void StopGrayOut();
  void ResetLists();
  uint64_t SimulatedOccupancy() const;
  void SetHintFromMask(uint64_t cells);
  void PunchBoard();
  void PlayRemoveBlockSound();
  void PlayBombSound();
  BoardModel::TrayPiece TrayPieceOf(const BlockContainer& container) const;
  // What a clearing shows: the lines' cells break, each collected star goes to the game screen
  // once, the line score is counted and an earned prop flies.
  void ShowClearedLines(const BoardModel::DropResult& cleared, engine::Vec3 position);
  void GainStarsAndHide(const std::vector<BoardCell*>& cells, uint64_t& starsLeft);
  static void HideSquare(BoardCell* cell);

  engine::Routine BreakLine(std::vector<engine::Ref<BoardCell>> cells);
  engine::Routine ScoreReward(int points, int word, engine::Vec3 position);
  engine::Routine GrayOut();
  engine::Routine ContinueShake(engine::Callback<> finishCallback);
  engine::Routine PropRowRemoval(std::vector<engine::Ref<BoardCell>> cells, engine::Callback<> finishCallback);

  BoardModel model_;
};

}  // namespace tess
