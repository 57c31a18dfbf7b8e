#include "core/game/Board.h"

#include <algorithm>
#include <string>

#include "audio/speaker/Speaker.h"
#include "core/config/ConfigConst.h"
#include "core/game/BlockContainer.h"
#include "core/game/BoardCell.h"
#include "core/game/NewBlock.h"
#include "core/game/UIGame.h"
#include "data/player/DataUser.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "ui/effects/UIFlyText.h"

namespace tess {

namespace {
std::vector<engine::Ref<BoardCell>> Refs(const std::vector<BoardCell*>& cells) {
  return {cells.begin(), cells.end()};
}

// The line numbers whose bit is set in a full-line mask, in order.
std::vector<int> LineNumbers(uint8_t bits) {
  std::vector<int> lines;
  for (int i = 0; i < Board::ROWCOLUMN; ++i)
    if (bits & (1u << i)) lines.push_back(i);
  return lines;
}
}  // namespace

template <class F>
void Board::ForEachCell(F&& f) {
  for (int r = 0; r < ROWCOLUMN; ++r)
    for (int c = 0; c < ROWCOLUMN; ++c)
      if (BoardCell* cell = allBoardCellList[r][c]) f(cell, r, c);
}

// --- life cycle and persistence

void Board::CreateBoard() {
  if (HasCells()) return;  // the cells live as long as the app; a second call must not double them
  engine::Engine& engine = GetEngine();
  engine::SceneObject* bgParent = mBoardBgParent ? mBoardBgParent : GetSceneObject();
  engine::SceneObject* cellParent = mBlockParent ? mBlockParent : GetSceneObject();
  for (int i = 0; i < ROWCOLUMN; ++i)
    for (int j = 0; j < ROWCOLUMN; ++j) {
      engine::SceneObject* bg = engine.GetTemplates().Instantiate(engine, "BoardCellBg", bgParent);
      if (!bg) continue;
      bg->SetLocalPosition({0, 0, 0});
      bg->SetLocalScale(engine::Vec3::One());
      bg->SetAnchoredPosition({j * CELLSTEP, -i * CELLSTEP});
      bg->SetName("BoardCellBg-" + std::to_string(i) + "-" + std::to_string(j));
    }
  for (int i = 0; i < ROWCOLUMN; ++i)
    for (int j = 0; j < ROWCOLUMN; ++j) {
      BoardCell* cell = BoardCell::Create(cellParent);
      if (!cell) continue;
      cell->Init(i, j, false, -1, false);
      allBoardCellList[i][j] = cell;
    }
}

void Board::StartNewGame() {
  StopGrayOut();
  ResetLists();
  ForEachCell([](BoardCell* cell, int r, int c) { cell->Init(r, c, false, -1, false); });
}

void Board::StartNewGameFromData(const BoolGrid& blocklist, const IntGrid& typelist, const BoolGrid& starlist) {
  StopGrayOut();
  ResetLists();
  auto at = [](const auto& grid, int r, int c, auto fallback) {
    return r < static_cast<int>(grid.size()) && c < static_cast<int>(grid[r].size())
               ? static_cast<decltype(fallback)>(grid[r][c]) : fallback;
  };
  ForEachCell([&](BoardCell* cell, int r, int c) {
    int color = at(typelist, r, c, -1);
    bool block = at(blocklist, r, c, false);
    // A square needs a colour it can show; a stored colour outside the table leaves it empty.
    if (!ConfigConst::IsShape(color)) {
      block = false;
      color = -1;
    }
    cell->Init(r, c, block, color, block && at(starlist, r, c, false));
  });
}

void Board::StartNewGameFromTutrial(const IntGrid& boardCellStatelist, const IntGrid& typelist) {
  StopGrayOut();
  ResetLists();
  ForEachCell([&](BoardCell* cell, int r, int c) {
    int state = r < static_cast<int>(boardCellStatelist.size()) && c < static_cast<int>(boardCellStatelist[r].size())
                    ? boardCellStatelist[r][c] : BoardCell::EmptyType;
    int color = r < static_cast<int>(typelist.size()) && c < static_cast<int>(typelist[r].size()) ? typelist[r][c] : -1;
    cell->InitTutrial(r, c, state, ConfigConst::IsShape(color) ? color : -1);
  });
}

Board::SavedBoard Board::GetBoardSave() const {
  SavedBoard saved;
  for (int r = 0; r < ROWCOLUMN; ++r) {
    std::vector<bool> blocks, stars;
    std::vector<int> types;
    for (int c = 0; c < ROWCOLUMN; ++c) {
      const BoardCell* cell = allBoardCellList[r][c];
      blocks.push_back(cell && cell->mHasBlock);
      types.push_back(cell ? cell->mColorIndex : -1);
      stars.push_back(cell && cell->mHasStar);
    }
    saved.blocks.push_back(std::move(blocks));
    saved.types.push_back(std::move(types));
    saved.stars.push_back(std::move(stars));
  }
  return saved;
}

void Board::SaveBoard() {
  SavedBoard saved = GetBoardSave();
  if (DataUser* data = DataUser::Instance()) data->SetBoardList(saved.blocks, saved.types, saved.stars);
}

void Board::DestoryAllBoard() {
  StopAllRoutines();
  mGameOverRoutine = {};
  ForEachCell([](BoardCell* cell, int, int) {
    if (!cell->mHasBlock) return;
    ClearSquare(cell);
    cell->DeadEffect();
  });
  ForEachCell([](BoardCell* cell, int r, int c) { cell->Init(r, c, false, -1, false); });
  ResetLists();
}

engine::Vec3 Board::GetPosition(int row, int column) const {
  const BoardCell* cell = GetCell(row, column);
  return cell ? cell->GetSceneObject()->Position() : engine::Vec3{};
}

BoardCell* Board::GetCell(int row, int column) const {
  return BoardModel::InRange(row, column) ? allBoardCellList[row][column] : nullptr;
}

// --- during a drag

bool Board::CheckPlacingMoving(BoardCell* cell, NewBlock* block, BlockContainer* container) {
  tempMatchCells.clear();
  if (!cell || !block || !container) return false;
  for (const NewBlock* q : container->GetBlockList()) {
    int r = cell->mRow + q->mRow - block->mRow;
    int c = cell->mColumn + q->mColumn - block->mColumn;
    BoardCell* target = GetCell(r, c);
    if (!target || target->mHasBlock || target->isTutorialFilled) return false;
    tempMatchCells.push_back(target);
  }
  return true;
}

void Board::CheckRemoveTemp(int containerType) {
  RecoverRemoveTemp();
  auto lines = BoardModel::FindLines(SimulatedOccupancy());
  for (int r = 0; r < ROWCOLUMN; ++r)
    if (lines.rows & (1u << r))
      for (BoardCell* cell : GetEntireRow(r)) {
        cell->ShowCheckRemoveColor(containerType);
        tempChangeCells.push_back(cell);
      }
  for (int c = 0; c < ROWCOLUMN; ++c)
    if (lines.columns & (1u << c))
      for (BoardCell* cell : GetEntireColumn(c)) {
        cell->ShowCheckRemoveColor(containerType);
        tempChangeCells.push_back(cell);
      }
}

void Board::RecoverRemoveTemp() {
  for (BoardCell* cell : tempChangeCells) cell->RecoverRemoveTemp();
  tempChangeCells.clear();
}

// --- lines

std::vector<int> Board::GetRemoveableHorizonLines(bool simulated) const {
  uint64_t occ = simulated ? SimulatedOccupancy() : const_cast<Board*>(this)->SyncModel().Occupied();
  return LineNumbers(BoardModel::FindLines(occ).rows);
}

std::vector<int> Board::GetRemoveableVerticalLines(bool simulated) const {
  uint64_t occ = simulated ? SimulatedOccupancy() : const_cast<Board*>(this)->SyncModel().Occupied();
  return LineNumbers(BoardModel::FindLines(occ).columns);
}

std::vector<BoardCell*> Board::GetEntireRow(int rowID) const {
  std::vector<BoardCell*> cells;
  for (int c = 0; c < ROWCOLUMN; ++c)
    if (BoardCell* cell = GetCell(rowID, c)) cells.push_back(cell);
  return cells;
}

std::vector<BoardCell*> Board::GetEntireColumn(int columnID) const {
  std::vector<BoardCell*> cells;
  for (int r = ROWCOLUMN - 1; r >= 0; --r)
    if (BoardCell* cell = GetCell(r, columnID)) cells.push_back(cell);
  return cells;
}

void Board::RemoveAllRemoveableLines(engine::Vec3 position) {
  const std::vector<int> rows = GetRemoveableHorizonLines(false);
  const std::vector<int> columns = GetRemoveableVerticalLines(false);
  for (int r : rows) {
    std::vector<BoardCell*> cells = GetEntireRow(r);
    GainStarsAndEmpty(cells);
    StartRoutine(BreakLine(Refs(cells)));
  }
  for (int c : columns) {
    std::vector<BoardCell*> cells = GetEntireColumn(c);
    GainStarsAndEmpty(cells);
    StartRoutine(BreakLine(Refs(cells)));
  }
  const int lines = static_cast<int>(rows.size() + columns.size());
  if (lines == 0) return;
  PlayRemoveBlockSound();
  BoardModel::RewardLine reward = BoardModel::GetRewardLine(lines);
  StartRoutine(ScoreReward(reward.points, reward.word, position));

  UIGame* game = mUIGame.Get();
  if (rows.size() >= 3 || columns.size() >= 3) {
    if (game) game->AnimationGainPropBomb(position);
    if (!game || !game->isTutorial) PunchBoard();
  } else if (!rows.empty() && !columns.empty()) {
    if (game) game->AnimationGainPropRow(position);
  }
}

bool Board::CheckClearAllBlock(bool shake) {
  bool empty = SyncModel().IsEmpty();
  if (empty && shake) PunchBoard();
  return empty;
}

int Board::CheckOccupancyRateOnBoard() { return SyncModel().Occupancy(); }

// --- fit searches

bool Board::CheckOneMatrixCanPlace(BoardCell* cell, const ShapeMatrix& mMatrix) {
  if (!cell) return false;
  PieceMask piece = PieceMask::FromMatrix(mMatrix);
  if (!SyncModel().FitsAt(piece, cell->mRow, cell->mColumn)) return false;
  if (hintCells.empty()) SetHintFromMask(piece.CellsAt(BoardModel::Bit(cell->mRow, cell->mColumn)));
  return true;
}

int Board::CheckOneCanPlace(BlockContainer* placingBlockContainer) {
  if (!placingBlockContainer) return 0;
  BoardModel::TrayPiece p = TrayPieceOf(*placingBlockContainer);
  PieceMask own;
  const PieceMask* piece = &ShapeMasks::Get(p.shape, p.clockwiseTurns);
  if (piece->matrix != placingBlockContainer->mMatrix) {
    own = PieceMask::FromMatrix(placingBlockContainer->mMatrix);
    piece = &own;
  }
  const BoardModel& model = SyncModel();
  int first = model.FirstFit(*piece);
  if (first >= 0 && hintCells.empty()) SetHintFromMask(piece->CellsAt(first));
  return model.CountFits(*piece);
}

bool Board::CheckAllCanPlaceByMatrix(const ShapeMatrix& mMatrix) {
  PieceMask piece = PieceMask::FromMatrix(mMatrix);
  int first = SyncModel().FirstFit(piece);
  if (first < 0) return false;
  if (hintCells.empty()) SetHintFromMask(piece.CellsAt(first));
  return true;
}

bool Board::CheckCreatContainerOK(std::span<const int> containers) {
  return SyncModel().CheckCreatContainerOK(containers);
}

int Board::CheckAllCanPlace(const std::vector<BlockContainer*>& OnBoardContainers, bool canrotate) {
  hintCells.clear();
  // Each piece as its four orientations, counter-clockwise from how it stands. A piece whose
  // matrix is not a turn of its table shape (none should be) is searched from its own matrix.
  std::vector<BoardModel::Orientations> pieces;
  std::vector<std::array<PieceMask, 4>> own;
  own.reserve(OnBoardContainers.size());
  for (BlockContainer* container : OnBoardContainers) {
    if (!container) continue;
    BoardModel::TrayPiece p = TrayPieceOf(*container);
    BoardModel::Orientations o{};
    for (int t = 0; t < 4; ++t) o[t] = &ShapeMasks::Get(p.shape, p.clockwiseTurns - t);
    if (o[0]->matrix != container->mMatrix) {
      auto& masks = own.emplace_back();
      ShapeMatrix m = container->mMatrix;
      for (int t = 0; t < 4; ++t, m = RotateMatrixCounterClockwise(m)) {
        masks[t] = PieceMask::FromMatrix(m);
        o[t] = &masks[t];
      }
    }
    pieces.push_back(o);
  }
  // The model looks at three pieces, as many as the tray holds.
  BoardModel::FitSearch search = SyncModel().CheckAllCanPlace(pieces, false);
  for (size_t i = 0, k = 0; i < OnBoardContainers.size(); ++i) {
    BlockContainer* container = OnBoardContainers[i];
    if (!container) continue;
    if (k < 3 && search.perPiece[k] > 0) container->SetAblePlace();
    else container->SetUnablePlace();
    ++k;
  }
  UIGame* game = mUIGame.Get();
  if (game) {
    game->CloseVideoButton();
    if (search.fittingPieces <= 1 && OnBoardContainers.size() == 3) game->ShowIntelligentVideoButton();
  }
  if (search.result == 0 && canrotate) search = model_.CheckAllCanPlace(pieces, true);
  SetHintFromMask(search.hint);
  return search.result;
}

bool Board::CheckGameOver(const std::vector<BlockContainer*>& onBoardContainer, bool canrotate) {
  HideHintBoardCell();
  int a = CheckAllCanPlace(onBoardContainer, canrotate);
  if (a == 0) return true;
  if (a == 1) ShowHintBoardCell();
  return false;
}

void Board::CheckCanPlaceAfterRotate(BlockContainer* onBoardContainer) {
  if (!onBoardContainer) return;
  if (CheckOneCanPlace(onBoardContainer) > 0) onBoardContainer->SetAblePlace();
  else onBoardContainer->SetUnablePlace();
}

ShapeMatrix Board::RotateMatrixCounterClockwise(const ShapeMatrix& oldMatrix) {
  ShapeMatrix turned;
  turned.rows = oldMatrix.Cols();
  turned.cols = oldMatrix.Rows();
  for (int r = 0; r < turned.rows; ++r)
    for (int c = 0; c < turned.cols; ++c) turned.cells[r][c] = oldMatrix.cells[c][oldMatrix.Cols() - 1 - r];
  return turned;
}

void Board::ShowHintBoardCell() {
  for (BoardCell* cell : hintCells) cell->ShowHint();
}

void Board::HideHintBoardCell() {
  for (BoardCell* cell : hintCells) cell->HideHint();
  hintCells.clear();
}

// --- end of game

void Board::GameOver() { mGameOverRoutine = StartRoutine(GrayOut()); }

std::vector<BoardCell*> Board::GetMaxSquareRemove() {
  std::vector<BoardCell*> cells;
  tess::ForEachCell(SyncModel().GetMaxSquareRemove(), [&](int r, int c) { cells.push_back(allBoardCellList[r][c]); });
  return cells;
}

void Board::GameContinue(engine::Callback<> finishCallback) {
  for (BoardCell* cell : GetMaxSquareRemove()) cell->Shake();
  StartRoutine(ContinueShake(std::move(finishCallback)));
}

// --- props

std::vector<BoardCell*> Board::GetRemoveHorizonCellByRocket(int rowIndex) const { return GetEntireRow(rowIndex); }

std::vector<BoardCell*> Board::GetRemoveNineCellByBomb(int rowIndex, int columnIndex) const {
  auto clamp = [](int v) { return v < 1 ? 1 : (v > ROWCOLUMN - 2 ? ROWCOLUMN - 2 : v); };
  return GetMaxBoardCells(clamp(rowIndex), clamp(columnIndex));
}

std::vector<BoardCell*> Board::GetMaxBoardCells(int row, int column) const {
  std::vector<BoardCell*> cells;
  for (int r = row - 1; r <= row + 1; ++r)
    for (int c = column - 1; c <= column + 1; ++c)
      if (BoardCell* cell = GetCell(r, c)) cells.push_back(cell);
  return cells;
}

void Board::RemoveByPropRow(std::vector<BoardCell*> removeCells, engine::Callback<> finishCallback) {
  StartRoutine(PropRowRemoval(Refs(removeCells), std::move(finishCallback)));
}

void Board::RemoveByPropBomb(const std::vector<BoardCell*>& removeCells, engine::Callback<> finishCallback) {
  for (BoardCell* cell : removeCells) {
    if (!cell) continue;
    if (cell->mHasBlock) {
      ClearSquare(cell);
      cell->BombEffect();
    }
    cell->HidePropHint();
  }
  PlayBombSound();
  if (finishCallback) finishCallback();
}

void Board::CloseTutrialGuide() {
  ForEachCell([](BoardCell* cell, int, int) { cell->HideGuide(); });
}

const BoardModel& Board::SyncModel() {
  ForEachCell([&](BoardCell* cell, int r, int c) {
    model_.SetCell(r, c, cell->mHasBlock, cell->mColorIndex, cell->mHasStar);
  });
  return model_;
}

std::string Board::Validate() const {
  for (int r = 0; r < ROWCOLUMN; ++r)
    for (int c = 0; c < ROWCOLUMN; ++c) {
      const BoardCell* cell = allBoardCellList[r][c];
      if (!cell) return "cell " + std::to_string(r) + "," + std::to_string(c) + " is missing";
      std::string at = "cell " + std::to_string(r) + "," + std::to_string(c);
      if (cell->isFilled && cell->mHasBlock) return at + " shows a preview over a square";
      if (!cell->mHasBlock) continue;
      if (!ConfigConst::IsShape(cell->mColorIndex)) return at + " holds a square without a colour";
      // A line preview shows the dropping piece's colour; the settled sprite keeps the own one.
      bool recoloured = std::find(tempChangeCells.begin(), tempChangeCells.end(), cell) != tempChangeCells.end();
      int own = recoloured ? cell->mColorIndexTemp : cell->mColorIndex;
      std::string expected = cell->mHasStar ? ConfigConst::StarSpriteName(own) : ConfigConst::BlockSpriteName(own);
      if (cell->mSprite && cell->mSprite->name != expected)
        return at + " shows " + cell->mSprite->name + " instead of " + expected;
    }
  return {};
}

// --- internals

void Board::StopGrayOut() { StopRoutine(mGameOverRoutine); }

void Board::ResetLists() {
  hintCells.clear();
  tempChangeCells.clear();
  tempMatchCells.clear();
}

uint64_t Board::SimulatedOccupancy() const {
  uint64_t occ = 0;
  for (int r = 0; r < ROWCOLUMN; ++r)
    for (int c = 0; c < ROWCOLUMN; ++c)
      if (const BoardCell* cell = allBoardCellList[r][c]; cell && (cell->mHasBlock || cell->isFilled))
        occ |= BoardModel::Mask(r, c);
  return occ;
}

void Board::SetHintFromMask(uint64_t cells) {
  hintCells.clear();
  tess::ForEachCell(cells, [&](int r, int c) {
    if (BoardCell* cell = allBoardCellList[r][c]) hintCells.push_back(cell);
  });
}

void Board::PunchBoard() {
  engine::SceneObject* self = GetSceneObject();
  engine::TweenPunchPosition(*self, {10, 10, 10}, 0.2f, 5, 1)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self] { self->SetLocalPosition({0, 0, 0}); });
}

void Board::PlayRemoveBlockSound() {
  if (Speaker* speaker = Speaker::Instance()) speaker->PlayRemoveBlock();
}

void Board::PlayBombSound() {
  if (Speaker* speaker = Speaker::Instance()) speaker->PlayBomb();
}

BoardModel::TrayPiece Board::TrayPieceOf(const BlockContainer& container) const {
  int turns = static_cast<int>(container.mRotationType);
  return {container.containerType, turns < 0 ? 0 : turns};
}

void Board::GainStarsAndEmpty(const std::vector<BoardCell*>& cells) {
  UIGame* game = mUIGame.Get();
  for (BoardCell* cell : cells) {
    if (cell->mHasStar && game)
      game->AnimationGainStar(cell->GetSceneObject()->Position(), cell->mColumn > 1, cell->mRow < 3);
    ClearSquare(cell);
  }
}

void Board::ClearSquare(BoardCell* cell) {
  cell->isFilled = false;
  cell->mHasStar = false;
  cell->mHasBlock = false;
}

// --- routines

engine::Routine Board::BreakLine(std::vector<engine::Ref<BoardCell>> cells) {
  for (const engine::Ref<BoardCell>& cell : cells) {
    co_await engine::WaitFrames(BREAKFRAMES);
    if (cell) cell->DeadEffect();
  }
}

engine::Routine Board::ScoreReward(int points, int word, engine::Vec3 position) {
  if (UIGame* game = mUIGame.Get()) game->UpdateState(points, true);
  co_await engine::WaitFrames(FLYTEXTFRAMES);
  if (UIFlyText* text = UIFlyText::Create(GetSceneObject())) text->ShowFlyText(position, std::to_string(points));
  if (UIGame* game = mUIGame.Get()) game->ShowEffectAnimtion(word);
}

engine::Routine Board::GrayOut() {
  co_await engine::WaitSeconds(GRAYDELAY);
  ForEachCell([](BoardCell* cell, int, int) {
    if (cell->mHasBlock) cell->ActiveGrayState();
  });
}

engine::Routine Board::ContinueShake(engine::Callback<> finishCallback) {
  co_await engine::WaitSeconds(SHAKESECONDS);
  PlayBombSound();
  if (finishCallback) finishCallback();
}

engine::Routine Board::PropRowRemoval(std::vector<engine::Ref<BoardCell>> cells, engine::Callback<> finishCallback) {
  for (const engine::Ref<BoardCell>& cell : cells) {
    co_await engine::WaitFrames(BREAKFRAMES);
    if (!cell) continue;
    if (cell->mHasBlock) {
      ClearSquare(cell.Get());
      cell->BombEffect();
    }
    cell->HidePropHint();
  }
  co_await engine::NextFrame();
  PlayBombSound();
  if (finishCallback) finishCallback();
}

}  // namespace tess
