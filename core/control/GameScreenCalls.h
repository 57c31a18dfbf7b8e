#pragma once
#include <utility>

#include "core/config/ConfigConst.h"
#include "core/config/Define.h"
#include "core/game/Board.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "data/player/DataUser.h"
#include "engine/base/Callback.h"
#include "engine/scene/SceneObject.h"

namespace tess::control {

// The start-up's calls on the game screen. The screen is still growing into a full view: where
// it already has the operation, the call goes to it; where it does not yet, these do the least
// the start-up needs (prepare the board; on show, open a fresh or the saved game) so that a
// headless run has a game to play. Each stand-in branch disappears by itself once the screen
// has the member.

template <class G>
void PrepareGameScreen(G& game) {
  if constexpr (requires { game.InitWidgets(); }) {
    game.InitWidgets();
  } else {
    engine::SceneObject* screen = game.GetSceneObject();
    screen->SetActive(true);
    if (game.mBoard) game.mBoard->CreateBoard();
    screen->SetActive(false);
  }
}

template <class G>
void OpenGameStandIn(G& game) {
  DataUser* user = DataUser::Instance();
  if (!user || !game.mBoard || !game.mPlayer || !game.mPropRow || !game.mPropBomb) return;
  const DataUserSave& saved = user->GetDataUser();
  game.mGameOver = false;
  if (saved.dataEmpty) {
    game.mTotalScore = 0;
    game.mBoard->StartNewGame();
    game.mPlayer->StartNewGame();
    game.mPropRow->Init(0, ConfigConst::CROSSBOMBUPPER, Define::PropType::PropRow);
    game.mPropBomb->Init(0, ConfigConst::MAXBOMBUPPER, Define::PropType::PropBomb);
    return;
  }
  game.mBoard->StartNewGameFromData(saved.boardBlockList, saved.boardTypeList, saved.boardStarList);
  game.mPlayer->StartNewGameFromData(saved.containerTypeList, saved.containerStarList, saved.currentblockfloor);
  game.mTotalScore = saved.currentScore;
  game.mPropRow->Init(saved.propRowCount, ConfigConst::CROSSBOMBUPPER, Define::PropType::PropRow);
  game.mPropBomb->Init(saved.propBombCount, ConfigConst::MAXBOMBUPPER, Define::PropType::PropBomb);
}

template <class G>
void ShowGameScreen(G& game, engine::Callback<> afterShow) {
  if constexpr (requires { game.afterShowCallback; game.Show(true); }) {
    game.afterShowCallback = std::move(afterShow);
    game.Show(true);
  } else {
    game.GetSceneObject()->SetActive(true);
    OpenGameStandIn(game);
    if (afterShow) afterShow();
  }
}

}  // namespace tess::control
