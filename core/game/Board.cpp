/*
 * Runs the playing field: it starts, saves and clears games, answers whether pieces fit, and plays
 * drops, line clearings and props. A change goes to model_ first and then to the cells, while the
 * breaking of lines follows in routines spread over several frames. A drag works on the cells
 * instead: the preview marks there feed SimulatedOccupancy, and PlacePiece turns the marked cells
 * back into a mask for the rules. tempChangeCells, hintCells and tempMatchCells remember which
 * cells are previewed, hinted or matched. CreateBoard has to run before anything that shows
 * squares.
 */
#include "core/game/Board.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <string>

#include "audio/speaker/Speaker.h"
#include "core/config/ConfigConst.h"
#include "core/game/BlockContainer.h"
#include "core/game/BoardCell.h"
#include "core/game/NewBlock.h"
#include "core/game/UIGame.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "ui/effects/UIFlyText.h"

namespace tess {

namespace {
// Routines hold cells as refs, not raw pointers, so that after a wait they can test whether a cell
// is still there.
std::vector<engine::Ref<BoardCell>> Refs(const std::vector<BoardCell*>& cells) {
  return {cells.begin(), cells.end()};
}

// The line numbers whose bit is set in a full-line mask, in order.
std::vector<int> LineNumbers(uint8_t bits) {
  // Mask 10000001 in binary gives 0 and 7; an empty mask gives an empty list.
  std::vector<int> lines;
  for (int i = 0; i < Board::ROWCOLUMN; ++i)
    if (bits & (1u << i)) lines.push_back(i);
  return lines;
}
}  // namespace

// Missing cells are skipped, so callbacks get a non-null cell. Inside Board this member hides the
// namespace function of the same name that walks a bit mask, which is why mask walks are written
// tess::ForEachCell.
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
      // x grows with the column and y falls with the row: row 2, column 3 lands at (240, -160).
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
  model_.Reset();
}

// A grey-out still waiting from the last game is stopped first; otherwise it could fire half a
// second later and grey squares of the new game. The lists go before ShowModel because the debug
// check there reads tempChangeCells to decide which colour field to compare.
void Board::StartNewGame() {
  StopGrayOut();
  ResetLists();
  model_.Reset();
  ShowModel();
}

void Board::StartNewGameFromData(const BoolGrid& blocklist, const IntGrid& typelist, const BoolGrid& starlist) {
  StopGrayOut();
  ResetLists();
  auto at = [](const auto& grid, int r, int c, auto fallback) {
    // The fallback's type also sets the result type, which turns the proxy that a
    // std::vector<bool> element yields into a plain bool.
    return r < static_cast<int>(grid.size()) && c < static_cast<int>(grid[r].size())
               ? static_cast<decltype(fallback)>(grid[r][c]) : fallback;
  };
  // The loop below writes nothing for an empty square, so without this reset old squares would
  // survive there.
  model_.Reset();
  for (int r = 0; r < ROWCOLUMN; ++r)
    for (int c = 0; c < ROWCOLUMN; ++c) {
      const int color = at(typelist, r, c, -1);
      // A square needs a colour it can show; a stored colour outside the table leaves it empty.
      const bool block = at(blocklist, r, c, false) && ConfigConst::IsShape(color);
      if (block) model_.SetCell(r, c, true, color, at(starlist, r, c, false));
    }
  ShowModel();
}

// The model takes in block, colour and star, while InitTutrial gets the state as given. That is
// why this start does not go through ShowModel, which would fill the cells from the model alone.
// SetCell runs for empty cells as well, so old squares go without a Reset.
void Board::StartNewGameFromTutrial(const IntGrid& boardCellStatelist, const IntGrid& typelist) {
  StopGrayOut();
  ResetLists();
  ForEachCell([&](BoardCell* cell, int r, int c) {
    int state = r < static_cast<int>(boardCellStatelist.size()) && c < static_cast<int>(boardCellStatelist[r].size())
                    ? boardCellStatelist[r][c] : BoardCell::EmptyType;
    int color = r < static_cast<int>(typelist.size()) && c < static_cast<int>(typelist[r].size()) ? typelist[r][c] : -1;
    color = ConfigConst::IsShape(color) ? color : -1;
    // A state that names a block counts only with a usable colour: HasStarType with colour -1
    // leaves the model's cell empty and without a star.
    const bool block = (state == BoardCell::HasBlockType || state == BoardCell::HasStarType) && color >= 0;
    model_.SetCell(r, c, block, color, block && state == BoardCell::HasStarType);
    cell->InitTutrial(r, c, state, color);
  });
  CheckCellsShowModel();
}

Board::SavedBoard Board::GetBoardSave() const {
  SavedBoard saved;
  for (int r = 0; r < ROWCOLUMN; ++r) {
    std::vector<bool> blocks, stars;
    std::vector<int> types;
    for (int c = 0; c < ROWCOLUMN; ++c) {
      const bool block = model_.HasBlock(r, c);
      blocks.push_back(block);
      // An empty cell is stored with the colour it still shows: a line cleared this move keeps
      // its old colours until the break effects run. Readers ignore the colour of an empty cell,
      // and stored games have always carried it, so the record keeps doing so.
      const BoardCell* cell = allBoardCellList[r][c];
      // A missing cell has no colour to report, so an empty square there is stored as -1.
      types.push_back(block ? model_.ColorIndex(r, c) : (cell ? cell->mColorIndex : -1));
      stars.push_back(model_.HasStar(r, c));
    }
    saved.blocks.push_back(std::move(blocks));
    saved.types.push_back(std::move(types));
    saved.stars.push_back(std::move(stars));
  }
  return saved;
}

void Board::SaveBoard() {
  SavedBoard saved = GetBoardSave();
  // Without a DataUser instance the snapshot is dropped and nothing is stored.
  if (DataUser* data = DataUser::Instance()) data->SetBoardList(saved.blocks, saved.types, saved.stars);
}

void Board::DestoryAllBoard() {
  // Line breaks, score texts and prop removals still in progress end here, so that none of them
  // acts on the field after it is emptied. The handle is reset because the grey-out it named ends
  // with them.
  StopAllRoutines();
  mGameOverRoutine = {};
  ForEachCell([this](BoardCell* cell, int r, int c) {
    // The model decides, so a cell whose line was already cleared gets no effect here.
    if (!model_.HasBlock(r, c)) return;
    EmptyCell(cell);
    cell->DeadEffect();
  });
  model_.Reset();
  ShowModel();
  // The lists can go last here, unlike in the new-game paths: with no squares left, Validate moves
  // on before it looks at tempChangeCells.
  ResetLists();
}

// A missing cell answers the zero vector, which callers cannot tell from a cell standing at the
// origin.
engine::Vec3 Board::GetPosition(int row, int column) const {
  const BoardCell* cell = GetCell(row, column);
  return cell ? cell->GetSceneObject()->Position() : engine::Vec3{};
}

// CheckPlacingMoving and GetMaxBoardCells rely on the null past the edge to notice the border.
BoardCell* Board::GetCell(int row, int column) const {
  return BoardModel::InRange(row, column) ? allBoardCellList[row][column] : nullptr;
}

// A square without a showable colour is laid as empty: hasBlock true with colour -1 and a star is
// stored as no block, -1, no star. The cell is then initialised from the model's answers rather
// than from the arguments, so the two agree.
void Board::SetSquare(int row, int column, bool hasBlock, int colorIndex, bool hasStar) {
  BoardCell* cell = GetCell(row, column);
  if (!cell) return;
  hasBlock = hasBlock && ConfigConst::IsShape(colorIndex);
  model_.SetCell(row, column, hasBlock, hasBlock ? colorIndex : -1, hasBlock && hasStar);
  cell->Init(row, column, model_.HasBlock(row, column), model_.ColorIndex(row, column), model_.HasStar(row, column));
  CheckCellsShowModel();
}

void Board::SettlePiece(const std::vector<BoardCell*>& cells, const std::vector<NewBlock*>& squares) {
  // The lists are paired by index, so their order must match; null pairs and the longer list's
  // tail are ignored.
  for (size_t i = 0; i < cells.size() && i < squares.size(); ++i) {
    BoardCell* cell = cells[i];
    if (!cell || !squares[i]) continue;
    model_.SetCell(cell->mRow, cell->mColumn, true, squares[i]->mTypeIndex, squares[i]->mHasStar);
    cell->ShowBlock();
  }
}

// --- during a drag

bool Board::CheckPlacingMoving(BoardCell* cell, NewBlock* block, BlockContainer* container) {
  // The list ends either complete, in the square order that SettlePiece and PlacePiece rely on, or
  // empty; a partial match is not left behind.
  tempMatchCells.clear();
  if (!cell || !block || !container) return false;
  for (const NewBlock* q : container->GetBlockList()) {
    // The piece is laid so that block comes to rest on cell, and the other squares follow by their
    // offset from block. With cell at 4,5, block at 1,0 and q at 0,2 the target is row 4+0-1=3,
    // column 5+2-0=7.
    int r = cell->mRow + q->mRow - block->mRow;
    int c = cell->mColumn + q->mColumn - block->mColumn;
    BoardCell* target = GetCell(r, c);
    if (!target || model_.HasBlock(r, c) || target->isTutorialFilled) {
      tempMatchCells.clear();
      return false;
    }
    tempMatchCells.push_back(target);
  }
  return true;
}

// The previous preview is undone first, so that tempChangeCells lists just the cells recoloured
// now. The simulated occupancy counts the cells marked by the hovering piece, so a line that the
// drop would complete already shows up as full.
void Board::CheckRemoveTemp(int containerType) {
  RecoverRemoveTemp();
  auto lines = BoardModel::FindLines(SimulatedOccupancy());
  for (int r = 0; r < ROWCOLUMN; ++r)
    if (lines.rows & (1u << r))
      for (BoardCell* cell : GetEntireRow(r)) {
        cell->ShowCheckRemoveColor(containerType);
        tempChangeCells.push_back(cell);
      }
  // A square where a previewed row and column cross is recoloured by its row only: a second pass
  // would take the preview colour for the square's own.
  for (int c = 0; c < ROWCOLUMN; ++c)
    if (lines.columns & (1u << c))
      for (BoardCell* cell : GetEntireColumn(c)) {
        if (lines.rows & (1u << cell->mRow)) continue;
        cell->ShowCheckRemoveColor(containerType);
        tempChangeCells.push_back(cell);
      }
}

void Board::RecoverRemoveTemp() {
  for (BoardCell* cell : tempChangeCells) cell->RecoverRemoveTemp();
  // Emptying the list also makes Validate compare mColorIndex again instead of mColorIndexTemp.
  tempChangeCells.clear();
}

// --- lines

std::vector<int> Board::GetRemoveableHorizonLines(bool simulated) const {
  // Simulated counts the preview's marked cells as filled; otherwise the settled squares decide
  // alone.
  uint64_t occ = simulated ? SimulatedOccupancy() : model_.Occupied();
  return LineNumbers(BoardModel::FindLines(occ).rows);
}

std::vector<int> Board::GetRemoveableVerticalLines(bool simulated) const {
  uint64_t occ = simulated ? SimulatedOccupancy() : model_.Occupied();
  return LineNumbers(BoardModel::FindLines(occ).columns);
}

// BreakLine breaks cells in list order, so a row goes from left to right. A row outside the field
// gives an empty list.
std::vector<BoardCell*> Board::GetEntireRow(int rowID) const {
  std::vector<BoardCell*> cells;
  for (int c = 0; c < ROWCOLUMN; ++c)
    if (BoardCell* cell = GetCell(rowID, c)) cells.push_back(cell);
  return cells;
}

std::vector<BoardCell*> Board::GetEntireColumn(int columnID) const {
  std::vector<BoardCell*> cells;
  // This order makes a column break from the bottom up.
  for (int r = ROWCOLUMN - 1; r >= 0; --r)
    if (BoardCell* cell = GetCell(r, columnID)) cells.push_back(cell);
  return cells;
}

void Board::RemoveAllRemoveableLines(engine::Vec3 position) {
  // The model forgets the lines at once, so this result is what the stars, the score and the
  // breaking cells are shown from. The check can follow directly, because ShowClearedLines drops
  // the cells' flags immediately and leaves just the effects to routines.
  const BoardModel::DropResult cleared = model_.ClearFullLines();
  ShowClearedLines(cleared, position);
  CheckCellsShowModel();
}

GameRules::Move Board::PlacePiece(const BlockContainer& piece, const std::vector<BoardCell*>& cells,
                                  engine::Vec3 position) {
  const std::vector<NewBlock*>& squares = piece.GetBlockList();
  // A list that does not pair up with the piece's squares changes nothing and answers a default
  // Move.
  if (cells.empty() || cells.size() != squares.size() || !cells[0] || !squares[0]) return {};
  const PieceMask mask = PieceMask::FromMatrix(piece.mMatrix);
  uint64_t covered = 0, starCells = 0;
  // A null pair or a repeated cell adds no bit, so covered can match the piece's mask further down
  // only when the marked cells form its whole shape.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i] || !squares[i]) continue;
    const uint64_t bit = BoardModel::Mask(cells[i]->mRow, cells[i]->mColumn);
    covered |= bit;
    if (squares[i]->mHasStar) starCells |= bit;
  }
  // The anchor is where the piece's matrix lies over exactly the marked cells.
  const int anchor = covered && mask.cells ? std::countr_zero(covered) - std::countr_zero(mask.cells) : -1;
  // If the lowest covered bit is 20 and the mask's lowest bit is 1, the anchor is 19; CellsAt(19)
  // must then give back exactly the covered bits, and the field must allow anchor 19. The range
  // tests come first because shifting by a negative or too large anchor is undefined.
  if (anchor < 0 || anchor >= BoardModel::CELLS || mask.CellsAt(anchor) != covered ||
      !(model_.FitAnchors(mask) & (uint64_t{1} << anchor))) {
    engine::Log::Error("Board: a drop on cells where its piece does not fit was refused");
    return {};
  }
  const GameRules::Move move = GameRules::Drop(model_, mask, anchor, piece.containerType, starCells);
  // All dropped squares settle before the lines are shown. The other way round, ShowBlock would
  // act on cells that ShowClearedLines had just emptied, and they would no longer match the model.
  for (BoardCell* cell : cells)
    if (cell) cell->ShowBlock();
  ShowClearedLines(move.drop, position);
  CheckCellsShowModel();
  return move;
}

void Board::ShowClearedLines(const BoardModel::DropResult& cleared, engine::Vec3 position) {
  uint64_t starsLeft = cleared.starsCollected;
  for (int r : LineNumbers(cleared.lines.rows)) {
    std::vector<BoardCell*> cells = GetEntireRow(r);
    GainStarsAndHide(cells, starsLeft);
    // Each line gets its own routine, so several lines break side by side.
    StartRoutine(BreakLine(Refs(cells)));
  }
  for (int c : LineNumbers(cleared.lines.columns)) {
    std::vector<BoardCell*> cells = GetEntireColumn(c);
    GainStarsAndHide(cells, starsLeft);
    StartRoutine(BreakLine(Refs(cells)));
  }
  // A drop that fills no line also comes through here and ends without sound, line score or prop.
  if (cleared.lines.Count() == 0) return;
  PlayRemoveBlockSound();
  StartRoutine(ScoreReward(cleared.linePoints, cleared.word, position));

  UIGame* game = mUIGame.Get();
  // At most one prop flies, and the bomb goes before the row. The punch is left out in the
  // tutorial but still plays when there is no game screen.
  if (cleared.earnsBomb) {
    if (game) game->AnimationGainPropBomb(position);
    if (!game || !game->isTutorial) PunchBoard();
  } else if (cleared.earnsRow) {
    if (game) game->AnimationGainPropRow(position);
  }
}

bool Board::CheckClearAllBlock(bool shake) {
  bool empty = model_.IsEmpty();
  // shake decides just about the punch; the answer is the same either way.
  if (empty && shake) PunchBoard();
  return empty;
}

int Board::CheckOccupancyRateOnBoard() const { return model_.Occupancy(); }

// --- fit searches

bool Board::CheckOneMatrixCanPlace(BoardCell* cell, const ShapeMatrix& mMatrix) {
  if (!cell) return false;
  PieceMask piece = PieceMask::FromMatrix(mMatrix);
  if (!model_.FitsAt(piece, cell->mRow, cell->mColumn)) return false;
  // An existing hint is kept, so over several calls the first fit found wins until the list is
  // emptied.
  if (hintCells.empty()) SetHintFromMask(piece.CellsAt(BoardModel::Bit(cell->mRow, cell->mColumn)));
  return true;
}

int Board::CheckOneCanPlace(BlockContainer* placingBlockContainer) {
  if (!placingBlockContainer) return 0;
  BoardModel::TrayPiece p = TrayPieceOf(*placingBlockContainer);
  PieceMask own;
  // The table's mask serves when its matrix equals the container's. Otherwise own holds a mask
  // built from that matrix, and it is declared outside the branch so that the pointer stays valid.
  const PieceMask* piece = &ShapeMasks::Get(p.shape, p.clockwiseTurns);
  if (piece->matrix != placingBlockContainer->mMatrix) {
    own = PieceMask::FromMatrix(placingBlockContainer->mMatrix);
    piece = &own;
  }
  int first = model_.FirstFit(*piece);
  // FirstFit is negative when there is no place, hence the test before CellsAt.
  if (first >= 0 && hintCells.empty()) SetHintFromMask(piece->CellsAt(first));
  return model_.CountFits(*piece);
}

bool Board::CheckAllCanPlaceByMatrix(const ShapeMatrix& mMatrix) {
  PieceMask piece = PieceMask::FromMatrix(mMatrix);
  int first = model_.FirstFit(piece);
  if (first < 0) return false;
  if (hintCells.empty()) SetHintFromMask(piece.CellsAt(first));
  return true;
}

bool Board::CheckCreatContainerOK(std::span<const int> containers) const {
  return model_.CheckCreatContainerOK(containers);
}

BoardModel::FitSearch Board::SearchTray(const std::vector<BlockContainer*>& OnBoardContainers, bool canrotate) const {
  // Each piece as its four orientations, counter-clockwise from how it stands. A piece whose
  // matrix is not a turn of its table shape (none should be) is searched from its own matrix.
  std::array<BoardModel::Orientations, 3> pieces{};
  // Orientations holds pointers, so masks built here need storage that lasts until both searches
  // are done.
  std::array<std::array<PieceMask, 4>, 3> own;
  size_t n = 0;
  // The model looks at three pieces, as many as the tray holds.
  for (BlockContainer* container : OnBoardContainers) {
    // Nulls take no slot, so the piece indexes are packed; CheckAllCanPlace counts the same way
    // when it reads perPiece.
    if (!container || n == pieces.size()) continue;
    BoardModel::TrayPiece p = TrayPieceOf(*container);
    BoardModel::Orientations& o = pieces[n];
    // Counting down turns the piece counter-clockwise: one standing at 1 clockwise turn asks for
    // turns 1, 0, -1 and -2, so Get has to accept negative turns.
    for (int t = 0; t < 4; ++t) o[t] = &ShapeMasks::Get(p.shape, p.clockwiseTurns - t);
    if (o[0]->matrix != container->mMatrix) {
      ShapeMatrix m = container->mMatrix;
      for (int t = 0; t < 4; ++t, m = RotateMatrixCounterClockwise(m)) {
        own[n][t] = PieceMask::FromMatrix(m);
        o[t] = &own[n][t];
      }
    }
    ++n;
  }
  const std::span<const BoardModel::Orientations> tray(pieces.data(), n);
  BoardModel::FitSearch search = model_.CheckAllCanPlace(tray, false);
  if (search.result == 0 && canrotate) {
    // After the second search, result and hint come from the turned pieces, while these two values
    // are carried over from the first.
    const std::array<int, 3> standing = search.perPiece;
    const int fitting = search.fittingPieces;
    search = model_.CheckAllCanPlace(tray, true);
    // The looks and the video offer follow the pieces as they stand.
    search.perPiece = standing;
    search.fittingPieces = fitting;
  }
  return search;
}

int Board::CheckAllCanPlace(const std::vector<BlockContainer*>& OnBoardContainers, bool canrotate) {
  // This forgets the cells without taking their hint off, so hints on show must be hidden before
  // the call, as CheckGameOver does.
  hintCells.clear();
  const BoardModel::FitSearch search = SearchTray(OnBoardContainers, canrotate);
  for (size_t i = 0, k = 0; i < OnBoardContainers.size(); ++i) {
    BlockContainer* container = OnBoardContainers[i];
    if (!container) continue;
    // k counts the non-null containers. For the list A, null, B, piece A reads perPiece[0] and B
    // reads perPiece[1], although B sits at index 2. Containers past the third were not searched
    // and get the unplaceable look.
    if (k < 3 && search.perPiece[k] > 0) container->SetAblePlace();
    else container->SetUnablePlace();
    ++k;
  }
  UIGame* game = mUIGame.Get();
  if (game) {
    game->CloseVideoButton();
    // The size counts null entries too, so the offer depends on a list of three slots, not on
    // three pieces.
    if (search.fittingPieces <= 1 && OnBoardContainers.size() == 3) game->ShowIntelligentVideoButton();
  }
  // This sets the hint from the tray-wide search in every case, while the single-piece searches
  // fill only an empty list.
  SetHintFromMask(search.hint);
  return search.result;
}

bool Board::CheckGameOver(const std::vector<BlockContainer*>& onBoardContainer, bool canrotate) {
  // This must come before the search, which empties hintCells; cells still lit would otherwise be
  // out of reach for HideHint.
  HideHintBoardCell();
  int a = CheckAllCanPlace(onBoardContainer, canrotate);
  if (a == 0) return true;
  // Results above 1 leave hintCells filled but not lit.
  if (a == 1) ShowHintBoardCell();
  return false;
}

void Board::CheckCanPlaceAfterRotate(BlockContainer* onBoardContainer) {
  if (!onBoardContainer) return;
  // The search may also fill an empty hintCells, though nothing is lit here.
  if (CheckOneCanPlace(onBoardContainer) > 0) onBoardContainer->SetAblePlace();
  else onBoardContainer->SetUnablePlace();
}

ShapeMatrix Board::RotateMatrixCounterClockwise(const ShapeMatrix& oldMatrix) {
  ShapeMatrix turned;
  // Rows and columns swap, and the last old column becomes the first new row: a b c over d e f
  // turns into c f, then b e, then a d.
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

std::vector<BoardCell*> Board::GetMaxSquareRemove() const {
  std::vector<BoardCell*> cells;
  tess::ForEachCell(model_.GetMaxSquareRemove(), [&](int r, int c) { cells.push_back(allBoardCellList[r][c]); });
  return cells;
}

// The model frees the cells at once, so fit searches see the space while the cells still shake.
// The callback comes later, from ContinueShake, after the delay and the bomb sound.
void Board::GameContinue(engine::Callback<> finishCallback) {
  for (BoardCell* cell : GetMaxSquareRemove()) {
    model_.SetCell(cell->mRow, cell->mColumn, false, -1, false);
    cell->Shake();
  }
  StartRoutine(ContinueShake(std::move(finishCallback)));
}

// --- props

std::vector<BoardCell*> Board::GetRemoveHorizonCellByRocket(int rowIndex) const { return GetEntireRow(rowIndex); }

std::vector<BoardCell*> Board::GetRemoveNineCellByBomb(int rowIndex, int columnIndex) const {
  // The centre is kept within 1 to 6 so that the blast covers a full 3 x 3 block even at the
  // border: 0,7 becomes 1,6 and hits rows 0 to 2, columns 5 to 7.
  auto clamp = [](int v) { return v < 1 ? 1 : (v > ROWCOLUMN - 2 ? ROWCOLUMN - 2 : v); };
  return GetMaxBoardCells(clamp(rowIndex), clamp(columnIndex));
}

// The centre is not moved here, so one at the border gives fewer cells: 0,0 gives four.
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

// Unlike the row prop, this empties all cells within the call, and the callback runs before it
// returns. Cells without a square get no blast but still lose their prop hint.
void Board::RemoveByPropBomb(const std::vector<BoardCell*>& removeCells, engine::Callback<> finishCallback) {
  for (BoardCell* cell : removeCells) {
    if (!cell) continue;
    if (model_.HasBlock(cell->mRow, cell->mColumn)) {
      EmptyCell(cell);
      cell->BombEffect();
    }
    cell->HidePropHint();
  }
  CheckCellsShowModel();
  PlayBombSound();
  if (finishCallback) finishCallback();
}

void Board::CloseTutrialGuide() {
  ForEachCell([](BoardCell* cell, int, int) { cell->HideGuide(); });
}

void Board::ShowModel() {
  ForEachCell([this](BoardCell* cell, int r, int c) {
    cell->Init(r, c, model_.HasBlock(r, c), model_.ColorIndex(r, c), model_.HasStar(r, c));
  });
  CheckCellsShowModel();
}

std::string Board::Validate() const {
  for (int r = 0; r < ROWCOLUMN; ++r)
    for (int c = 0; c < ROWCOLUMN; ++c) {
      const BoardCell* cell = allBoardCellList[r][c];
      std::string at = "cell " + std::to_string(r) + "," + std::to_string(c);
      if (!cell) return at + " is missing";
      if (cell->isFilled && cell->mHasBlock) return at + " shows a preview over a square";
      if (cell->mHasBlock != model_.HasBlock(r, c))
        return at + (cell->mHasBlock ? " shows a square the model does not hold" : " hides the model's square");
      // An empty cell's colour and sprite are not compared, because a cleared cell keeps its old
      // face until its break effect runs.
      if (!cell->mHasBlock) continue;
      if (cell->mHasStar != model_.HasStar(r, c)) return at + " shows a star the model does not hold";
      // A line preview shows the dropping piece's colour; the settled sprite keeps the own one.
      bool recoloured = std::find(tempChangeCells.begin(), tempChangeCells.end(), cell) != tempChangeCells.end();
      int own = recoloured ? cell->mColorIndexTemp : cell->mColorIndex;
      if (own != model_.ColorIndex(r, c)) return at + " shows another colour than the model's";
      std::string expected = cell->mHasStar ? ConfigConst::StarSpriteName(own) : ConfigConst::BlockSpriteName(own);
      // A cell without a sprite passes this test.
      if (cell->mSprite && cell->mSprite->name != expected)
        return at + " shows " + cell->mSprite->name + " instead of " + expected;
    }
  return {};
}

void Board::CheckCellsShowModel() const {
#ifndef NDEBUG
  // Before CreateBoard there are no cells, and Validate would report the first one as missing.
  if (!HasCells()) return;
  const std::string wrong = Validate();
  if (!wrong.empty()) {
    // Logged before the assert, so the message is out when the program stops.
    engine::Log::Error("Board: " + wrong + ". Change the field through Board's operations (SetSquare, "
                       "SettlePiece, the line and prop removals), which change the model first and then the cells.");
    assert(false && "the board's cells no longer show its model");
  }
#endif
}

// --- internals

void Board::StopGrayOut() { StopRoutine(mGameOverRoutine); }

// This drops the pointers and does not undo a preview or hint on the cells; the callers set the
// cells up anew.
void Board::ResetLists() {
  hintCells.clear();
  tempChangeCells.clear();
  tempMatchCells.clear();
}

// Read from the cells and not from the model, because the preview's isFilled marks exist only
// there.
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
  // The punch is taken to start from local position zero, and the end puts the board back there
  // exactly, whatever offset the tween leaves. A board resting elsewhere would jump.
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
  // The rotation's number is used as the count of clockwise turns; a negative one counts as
  // unturned.
  int turns = static_cast<int>(container.mRotationType);
  return {container.containerType, turns < 0 ? 0 : turns};
}

// A cleared line's cells (the model is already cleared): each collected star goes to the game
// screen once (a cell where a row and a column cross gives its star once), then the cell no
// longer holds its square.
void Board::GainStarsAndHide(const std::vector<BoardCell*>& cells, uint64_t& starsLeft) {
  UIGame* game = mUIGame.Get();
  for (BoardCell* cell : cells) {
    const uint64_t bit = BoardModel::Mask(cell->mRow, cell->mColumn);
    if ((starsLeft & bit) && game)
      game->AnimationGainStar(cell->GetSceneObject()->Position(), cell->mColumn > 1, cell->mRow < 3);
    starsLeft &= ~bit;
    HideSquare(cell);
  }
}

// Model first, then the cell; the face stays until the cell's break or blast effect runs.
void Board::EmptyCell(BoardCell* cell) {
  model_.SetCell(cell->mRow, cell->mColumn, false, -1, false);
  HideSquare(cell);
}

// Just the flags go. mColorIndex and the sprite stay, which GetBoardSave counts on for a line that
// is still breaking.
void Board::HideSquare(BoardCell* cell) {
  cell->isFilled = false;
  cell->mHasStar = false;
  cell->mHasBlock = false;
}

// --- routines

engine::Routine Board::BreakLine(std::vector<engine::Ref<BoardCell>> cells) {
  // The list is passed by value so that it lives in the routine; a reference would dangle once the
  // caller returned. The wait comes before each cell, so a line of eight breaks at frames 3, 6 and
  // so on up to 24.
  for (const engine::Ref<BoardCell>& cell : cells) {
    co_await engine::WaitFrames(BREAKFRAMES);
    if (cell) cell->DeadEffect();
  }
}

engine::Routine Board::ScoreReward(int points, int word, engine::Vec3 position) {
  // The score is counted before the wait, ahead of its text. The screen is fetched again after the
  // wait because it may have gone in the meantime.
  if (UIGame* game = mUIGame.Get()) game->UpdateState(points, true);
  co_await engine::WaitFrames(FLYTEXTFRAMES);
  // With the screen's other flying effects, over the pieces and untouched by the board's punch.
  UIGame* screen = mUIGame.Get();
  if (UIFlyText* text = UIFlyText::Create(screen ? screen->EffectParent() : GetSceneObject()))
    text->ShowFlyText(position, std::to_string(points));
  if (UIGame* game = mUIGame.Get()) game->ShowEffectAnimtion(word);
}

engine::Routine Board::GrayOut() {
  co_await engine::WaitSeconds(GRAYDELAY);
  // The model is read after the delay, so the squares present at that moment turn grey, not those
  // at the time of GameOver.
  ForEachCell([this](BoardCell* cell, int r, int c) {
    if (model_.HasBlock(r, c)) cell->ActiveGrayState();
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
    // The model empties cell by cell as the routine advances, not in one step as with full lines.
    // Each cell is therefore tested when its turn comes, and one that has lost its square by then
    // gets no blast.
    if (model_.HasBlock(cell->mRow, cell->mColumn)) {
      EmptyCell(cell.Get());
      cell->BombEffect();
    }
    cell->HidePropHint();
  }
  // The check waits for the last cell, and one more frame passes before the sound and the
  // callback, so the callback finds the whole row removed.
  CheckCellsShowModel();
  co_await engine::NextFrame();
  PlayBombSound();
  if (finishCallback) finishCallback();
}

}  // namespace tess
