#include <benchmark/benchmark.h>

#include <filesystem>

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

namespace tess {
namespace {

// A game screen with its board and tray on a crowded board (about 70 % full, no full line).
struct Screen {
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.dataDir = std::string(std::filesystem::temp_directory_path()) + "/tess-bench-core";
    std::filesystem::create_directories(config.dataDir);
    return config;
  }
  engine::Engine e{Config()};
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
    board->CreateBoard();
    engine::Random random(7);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if ((r + c) % 4 != 0 && random.Range(0, 100) < 85) board->allBoardCellList[r][c]->Init(r, c, true, 7, false);
    game->mTotalScore = 1200;
    player->mCurrentBlockFloor = 30;
    e.Frame(1.0 / 60);
  }
};

// The end-of-move question with rotation: placeable looks on the three pieces, the video
// buttons, the hint hidden and shown.
void BM_CheckGameOverWithRotation(benchmark::State& state) {
  Screen s;
  std::vector<BlockContainer*> tray;
  const int shapes[] = {ConfigConst::Index(ConfigConst::CONTAINER_TYPE::T9_1),
                        ConfigConst::Index(ConfigConst::CONTAINER_TYPE::R5_4),
                        ConfigConst::Index(ConfigConst::CONTAINER_TYPE::T4_3)};
  for (int shape : shapes) tray.push_back(BlockContainer::Create(s.player->GetSceneObject(), shape, false, {}));
  bool over = false;
  for (auto _ : state) {
    over ^= s.board->CheckGameOver(tray, true);
    s.game->requests.clear();
  }
  benchmark::DoNotOptimize(over);
  state.counters["hint"] = static_cast<double>(s.board->hintCells.size());
}
BENCHMARK(BM_CheckGameOverWithRotation);

// The same when no piece fits as it stands and the search turns each of them.
void BM_CheckGameOverTurningEveryPiece(benchmark::State& state) {
  Screen s;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) s.board->allBoardCellList[r][c]->Init(r, c, !(r == 3 && c >= 2 && c < 6), 7, false);
  std::vector<BlockContainer*> tray;
  const int shapes[] = {ConfigConst::Index(ConfigConst::CONTAINER_TYPE::T9_1),
                        ConfigConst::Index(ConfigConst::CONTAINER_TYPE::T5_1),
                        ConfigConst::Index(ConfigConst::CONTAINER_TYPE::T4_1)};
  for (int shape : shapes) tray.push_back(BlockContainer::Create(s.player->GetSceneObject(), shape, false, {}));
  bool over = false;
  for (auto _ : state) {
    over ^= s.board->CheckGameOver(tray, true);
    s.game->requests.clear();
  }
  benchmark::DoNotOptimize(over);
  state.counters["hint"] = static_cast<double>(s.board->hintCells.size());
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
