// The game screen's logic per frame while a piece is dragged, and a greedy bot playing through
// the real board and tray (squares settled, lines broken, scores, deals, the end-of-move save).
#include <benchmark/benchmark.h>

#include <optional>

#include <bit>
#include <string>

#include "core/config/ConfigConst.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/BoardCell.h"
#include "core/game/GameTemplates.h"
#include "core/game/NewBlock.h"
#include "core/game/Player.h"
#include "app/headless/GreedyBot.h"
#include "core/game/UIGame.h"
#include "core/model/BoardModel.h"
#include "core/model/PieceMask.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/TempFolder.h"

namespace tess {
namespace {

constexpr double kDt = 1.0 / 60;

// The game screen from its template on a camera and canvas, shown, a game under way.
struct ShownScreen {
  // With a size, the screen is drawn there (an off-screen picture) in every frame's render step.
  explicit ShownScreen(const char* folder, int drawWidth = 0, int drawHeight = 0)
      : folder_(folder), e(engine::EngineConfig{.dataDir = folder_.Path()}) {
    if (drawWidth > 0) e.Get<engine::Renderer>().CreateOffscreen(drawWidth, drawHeight);
    RegisterGameTemplates(e);
    camera = e.GetScene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;
    engine::SceneObject* canvas = e.GetScene().CreateRectObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    game = e.GetTemplates().Instantiate(e, "UIGame", canvas)->GetComponent<UIGame>();
    game->mPlayer->mQuestItemUnlock = [](int) { return true; };
    game->InitWidgets();
    game->Show(false);
    e.StepFrames(3);
  }
  engine::Vec2 Screen(engine::Vec3 world) const {
    const engine::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The tray holds one piece of `shape` alone, at rest after its slide-in.
  BlockContainer* DealOnly(ConfigConst::CONTAINER_TYPE shape) {
    Player* player = game->mPlayer;
    player->DestoryBlockContainer();
    player->StartNewGameFromData({ConfigConst::Index(shape)}, {false}, 10);
    e.StepSeconds(0.4);
    return player->GetBlockContainerList()[0];
  }
  // A crowded board with a gap of 3 x 4 (no full line), a T4_5 dealt alone and lifted from its
  // slot by a finger held down; `settleFrames` frames pass once it is up.
  BlockContainer* LiftT45OverCrowdedBoard(int settleFrames) {
    Board* board = game->mBoard;
    board->StartNewGame();
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (!(r >= 2 && r <= 4 && c >= 2 && c <= 5) && (r + c) % 3 != 0) board->SetSquare(r, c, true, 7, false);
    BlockContainer* piece = DealOnly(ConfigConst::CONTAINER_TYPE::T4_5);
    engine::Input& input = e.GetInput();
    const engine::Vec2 start = Screen(game->mPlayer->mBlockContainerParents[0]->Position());
    input.PointerDown(start);
    e.Frame(kDt);
    input.PointerMove({start.x, start.y + 300});
    e.StepFrames(settleFrames);
    return piece;
  }
  // Where the finger holds `piece`, as it stands now, for its first square to lie over the cell.
  engine::Vec2 FingerOver(const BlockContainer* piece, int row, int column) const {
    const engine::Vec3 offset = piece->firstBlock->GetSceneObject()->Position() - piece->GetSceneObject()->Position();
    const engine::Vec3 cell = game->mBoard->GetPosition(row, column);
    return Screen({cell.x - offset.x, cell.y - offset.y - BlockContainer::LIFT, 0});
  }
  test_support::TempFolder folder_;  // removed once the engine, declared after it, has closed its store
  engine::Engine e;
  engine::Camera* camera = nullptr;
  UIGame* game = nullptr;
};

// One frame of the whole screen while a T4_5 is dragged over a crowded board, the finger
// moving between two fitting places so the preview and the line preview are rebuilt.
void BM_FrameDuringADrag(benchmark::State& state) {
  ShownScreen s("tess-bench-core-drag");
  engine::LogCapture quiet;
  BlockContainer* piece = s.LiftT45OverCrowdedBoard(10);
  engine::Input& input = s.e.GetInput();
  const engine::Vec2 at[2] = {s.FingerOver(piece, 2, 2), s.FingerOver(piece, 3, 4)};
  int frame = 0;
  for (auto _ : state) {
    input.PointerMove(at[frame++ & 1]);
    s.e.Frame(kDt);
  }
  state.counters["matched"] = piece->isMatched ? 1 : 0;
  quiet.Clear();
}
BENCHMARK(BM_FrameDuringADrag)->Unit(benchmark::kMicrosecond);

// The same drag drawn at 1080 x 1920 by the build's renderer (SDL's software renderer into an
// off-screen picture, as on a desktop without a GPU): the frame's logic, the signature and the
// draw. Argument 1 keeps the picture's unchanged front between draws, as the window does; 0 draws
// every item each frame (what a frame whose front changed costs).
void BM_DrawnFrameDuringADrag(benchmark::State& state) {
  ShownScreen s("tess-bench-core-drawn", 1080, 1920);
  engine::LogCapture quiet;
  engine::Renderer& renderer = s.e.Get<engine::Renderer>();
  renderer.SetLayerCache(state.range(0) != 0);
  BlockContainer* piece = s.LiftT45OverCrowdedBoard(30);
  engine::Input& input = s.e.GetInput();
  const engine::Vec2 at[2] = {s.FingerOver(piece, 2, 2), s.FingerOver(piece, 3, 4)};
  int frame = 0;
  for (auto _ : state) {
    input.PointerMove(at[frame++ & 1]);
    s.e.Frame(kDt);
  }
  state.counters["items"] = static_cast<double>(renderer.LastDrawnItems());
  state.counters["kept"] = static_cast<double>(renderer.LastCachedItems());
  quiet.Clear();
}
BENCHMARK(BM_DrawnFrameDuringADrag)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// What an idle wake-up of the desktop window costs besides the engine's step: the signature of
// the whole game screen at rest.
void BM_SignatureOfTheGameScreen(benchmark::State& state) {
  ShownScreen s("tess-bench-core-signature", 1080, 1920);
  engine::Renderer& renderer = s.e.Get<engine::Renderer>();
  s.e.StepSeconds(1);
  uint64_t sink = 0;
  for (auto _ : state) sink += renderer.Signature();
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SignatureOfTheGameScreen)->Unit(benchmark::kMicrosecond);

// The held piece's own step of such a frame: the finger to the world, the piece above it, the
// fit under its first square, the preview and the line preview rebuilt.
void BM_DragStepOfTheHeldPiece(benchmark::State& state) {
  ShownScreen s("tess-bench-core-step");
  engine::LogCapture quiet;
  Board* board = s.game->mBoard;
  board->StartNewGame();
  for (int c = 0; c < 8; ++c)
    if (c != 2 && c != 3) board->SetSquare(3, c, true, 7, false);
  BlockContainer* piece = s.DealOnly(ConfigConst::CONTAINER_TYPE::T4_5);
  piece->OnPress();
  piece->UpdateClickState(false);
  s.e.StepFrames(10);
  const engine::Vec2 at[2] = {s.FingerOver(piece, 2, 2), s.FingerOver(piece, 3, 2)};  // each completes row 3
  int frame = 0;
  for (auto _ : state) piece->ClickScaleAndMove(at[frame++ & 1]);
  state.counters["lineCells"] = static_cast<double>(board->tempChangeCells.size());
  quiet.Clear();
}
BENCHMARK(BM_DragStepOfTheHeldPiece)->Unit(benchmark::kMicrosecond);

// The headless driver's greedy bot picks the move on the rules (GameRules, through the board's
// model and the tray's record); the move is then played as a release over its fit: preview,
// settle, lines, score, deal, the move's save.
struct GreedyMove {
  BlockContainer* piece = nullptr;
  int row = 0, column = 0;
};

GreedyMove ChooseGreedy(Board& board, const Player& player) {
  std::array<int, 3> tray{};
  for (int slot = 0; slot < 3; ++slot) tray[slot] = player.Record().tray[slot].shape;
  const std::optional<app::BotMove> move = app::GreedyBot::Choose(board.Model(), tray);
  if (!move) return {};
  for (BlockContainer* piece : player.GetBlockContainerList())
    if (piece->GetSceneObject()->Parent() == player.mBlockContainerParents[move->slot])
      return {piece, move->anchor / 8, move->anchor % 8};
  return {};
}

void PlayThroughTheBoard(Board& board, const GreedyMove& move) {
  BlockContainer* piece = move.piece;
  NewBlock* first = piece->firstBlock;
  BoardCell* cell = board.GetCell(move.row + first->mRow, move.column + first->mColumn);
  if (!board.CheckPlacingMoving(cell, first, piece)) return;
  piece->matchBoardCellList = board.tempMatchCells;
  for (size_t i = 0; i < piece->matchBoardCellList.size(); ++i) piece->matchBoardCellList[i]->ShowShadow(*piece->GetBlockList()[i]);
  piece->isMatched = true;
  piece->Dead();
}

void BM_GreedyBotTenThousandMoves(benchmark::State& state) {
  constexpr int64_t kMoves = 10000;
  ShownScreen s("tess-bench-core-bot");
  engine::LogCapture quiet;
  UIGame* game = s.game;
  int64_t moves = 0, games = 0, idleTurns = 0;
  for (auto _ : state) {
    // Only a placement the tray counted is a move; a turn that retried or placed nothing is not,
    // and too many of those end the run rather than spin.
    while (moves < kMoves && idleTurns < kMoves) {
      const GreedyMove move = game->mGameOver ? GreedyMove{} : ChooseGreedy(*game->mBoard, *game->mPlayer);
      if (!move.piece) {
        game->GameRetry();
        ++games;
        ++idleTurns;
        continue;
      }
      const int floorBefore = game->mPlayer->mCurrentBlockFloor;
      PlayThroughTheBoard(*game->mBoard, move);
      s.e.Frame(kDt);
      quiet.Clear();
      if (game->mPlayer->mCurrentBlockFloor != floorBefore) ++moves;
      else ++idleTurns;
    }
  }
  if (moves < kMoves) state.SkipWithError("the bot's moves stopped being placed");
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["games"] = static_cast<double>(games);
  state.counters["idleTurns"] = static_cast<double>(idleTurns);
}
BENCHMARK(BM_GreedyBotTenThousandMoves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tess
