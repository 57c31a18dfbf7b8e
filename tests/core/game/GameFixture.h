#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "tests/support/SpeakerPlays.h"
#include "audio/speaker/Speaker.h"
#include "core/config/ConfigConst.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/BoardCell.h"
#include "core/game/BoardTemplates.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "tests/core/UIGameSpy.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestDataFolder.h"

namespace tess::testing {

// A headless engine with a game screen holding a board of 64 cells, a tray and two prop stocks.
class GameFixture : public ::testing::Test {
 protected:
  using CT = ConfigConst::CONTAINER_TYPE;
  static constexpr int I(CT t) { return static_cast<int>(t); }

  // Each test keeps its saved game in a folder of its own under the build tree.
  static engine::EngineConfig TestConfig() {
    engine::EngineConfig config;
    config.dataDir = test_support::TestDataFolder("core-game");
    return config;
  }

  GameFixture() : e(TestConfig()) {
    RegisterBoardTemplates(e);
    engine::SceneObject* screen = e.GetScene().CreateRectObject("UIGame");
    game = screen->AddComponent<UIGameSpy>();
    board = e.GetTemplates().Instantiate(e, "Board", screen)->GetComponent<Board>();
    board->mUIGame = game;
    game->mBoard = board;
    engine::SceneObject* tray = e.GetScene().CreateRectObject("Tray", screen);
    player = tray->AddComponent<Player>();
    for (int i = 0; i < 3; ++i)
      player->mBlockContainerParents[i] = e.GetScene().CreateRectObject("Slot" + std::to_string(i), tray);
    player->mUIGame = game;
    game->mPlayer = player;
    game->mPropRow = screen->AddComponent<PropManager>();
    game->mPropBomb = screen->AddComponent<PropManager>();
    game->BindRecord();
    board->CreateBoard();
    e.Frame(1.0 / 60);
  }

  BoardCell* Cell(int r, int c) const { return board->allBoardCellList[r][c]; }

  // '#' a square, '*' a square with a star, anything else free; colour index `color`.
  void SetBoard(std::initializer_list<std::string_view> rows, int color = 7) {
    board->StartNewGame();
    int r = 0;
    for (std::string_view row : rows) {
      for (int c = 0; c < 8 && c < static_cast<int>(row.size()); ++c)
        if (row[c] == '#' || row[c] == '*') board->SetSquare(r, c, true, color, row[c] == '*');
      ++r;
    }
  }

  // Settles a single square on (r, c) as a drop does: preview, then settle.
  void Settle(int r, int c, int color = 0) {
    board->SetSquare(r, c, true, color, false);
  }

  BlockContainer* Piece(CT shape, int slot = 0) {
    return BlockContainer::Create(player->mBlockContainerParents[slot], I(shape), false, {});
  }

  std::vector<BoardCell*> Visible(engine::SceneObject* BoardCell::*marker) const {
    std::vector<BoardCell*> out;
    for (auto& row : board->allBoardCellList)
      for (BoardCell* cell : row)
        if ((cell->*marker)->ActiveSelf()) out.push_back(cell);
    return out;
  }

  int SpeakerCount(const std::string& effect) { return test_support::SpeakerPlays(e, effect); }

  engine::Engine e;
  UIGameSpy* game = nullptr;
  Board* board = nullptr;
  Player* player = nullptr;
};

}  // namespace tess::testing
