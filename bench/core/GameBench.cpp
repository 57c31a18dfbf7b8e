#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

#include "core/config/ConfigConst.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/BoardCell.h"
#include "core/game/BoardTemplates.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

namespace tess {
namespace {

// A game screen with its board and tray on a crowded board (about 70 % full, no full line).
struct Screen {
  test_support::TempFolder folder{"tess-bench-core"};
  engine::Engine e{engine::EngineConfig{.dataDir = folder.Path()}};
  UIGame* game;
  Board* board;
  Player* player;

  Screen() {
    RegisterBoardTemplates(e);
    engine::SceneObject* root = e.GetScene().CreateRectObject("UIGame");
    game = root->AddComponent<UIGame>();
    board = e.GetTemplates().Instantiate(e, "Board", root)->GetComponent<Board>();
    board->mUIGame = game;
    game->mBoard = board;
    player = root->AddComponent<Player>();
    player->mUIGame = game;
    // The bench measures the deal, not the quest store.
    player->mQuestItemUnlock = [](int) { return true; };
    game->mPlayer = player;
    game->mPropRow = root->AddComponent<PropManager>();
    game->mPropBomb = root->AddComponent<PropManager>();
    game->BindRecord();
    board->CreateBoard();
    engine::Random random(7);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if ((r + c) % 4 != 0 && random.Range(0, 100) < 85) board->SetSquare(r, c, true, 7, false);
    game->mTotalScore = 1200;
    player->mCurrentBlockFloor = 30;
    e.Frame(1.0 / 60);
  }
};

// Asks the end-of-move question with rotation over a tray of `shapes`, once per iteration, and
// reports the size of the hint it leaves.
void MeasureCheckGameOver(benchmark::State& state, Screen& s, std::initializer_list<ConfigConst::CONTAINER_TYPE> shapes) {
  std::vector<BlockContainer*> tray;
  for (ConfigConst::CONTAINER_TYPE shape : shapes)
    tray.push_back(BlockContainer::Create(s.player->GetSceneObject(), ConfigConst::Index(shape), false, {}));
  bool over = false;
  for (auto _ : state) {
    over ^= s.board->CheckGameOver(tray, true);
  }
  benchmark::DoNotOptimize(over);
  state.counters["hint"] = static_cast<double>(s.board->hintCells.size());
}

// The end-of-move question with rotation: placeable looks on the three pieces, the video
// buttons, the hint hidden and shown.
void BM_CheckGameOverWithRotation(benchmark::State& state) {
  Screen s;
  using CT = ConfigConst::CONTAINER_TYPE;
  MeasureCheckGameOver(state, s, {CT::T9_1, CT::R5_4, CT::T4_3});
}
BENCHMARK(BM_CheckGameOverWithRotation);

// The same when no piece fits as it stands and the search turns each of them.
void BM_CheckGameOverTurningEveryPiece(benchmark::State& state) {
  Screen s;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) s.board->SetSquare(r, c, !(r == 3 && c >= 2 && c < 6), 7, false);
  using CT = ConfigConst::CONTAINER_TYPE;
  MeasureCheckGameOver(state, s, {CT::T9_1, CT::T5_1, CT::T4_1});
}
BENCHMARK(BM_CheckGameOverTurningEveryPiece);

// A whole deal: weights from the board and score, three classes and shapes, the fit guarantee,
// and the three new pieces with their squares.
void BM_WholeDealWithItsPieces(benchmark::State& state) {
  Screen s;
  engine::LogCapture quiet;  // an impasse line is part of the work, not of the terminal
  for (auto _ : state) {
    s.player->CreatContainer();
    state.PauseTiming();
    s.player->DestoryBlockContainer();
    s.e.Frame(1.0 / 60);
    quiet.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WholeDealWithItsPieces)->Iterations(20000);

}  // namespace
}  // namespace tess
