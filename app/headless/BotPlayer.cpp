#include "app/headless/BotPlayer.h"

#include <array>
#include <ostream>

#include "app/headless/GreedyBot.h"
#include "app/headless/ScriptRunner.h"
#include "core/control/UIControl.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/Player.h"
#include "core/game/UIGame.h"
#include "engine/runtime/Engine.h"

namespace app {

namespace {

// Frames a placement may take to show in the tray, and frames left for the line breaking, the
// deal and the new pieces' slide-in before the next move is chosen.
constexpr int kPlaceFrameLimit = 60;
constexpr int kSettleFrames = 45;

std::array<int, 3> TrayShapes(const tess::Player& player) {
  std::array<int, 3> tray{-1, -1, -1};
  for (int slot = 0; slot < tess::Player::SLOTCOUNT; ++slot)
    for (const tess::BlockContainer* piece : player.blockContainers)
      if (piece && piece->GetSceneObject()->Parent() == player.mBlockContainerParents[slot] &&
          !piece->GetSceneObject()->DestroyPending())
        tray[slot] = piece->containerType;
  return tray;
}

}  // namespace

int PlayGreedyBot(engine::Engine& engine, ScriptRunner& runner, int moves, std::ostream& err) {
  // Freshly dealt pieces slide into their slots; a press lands where they rest.
  engine.StepFrames(kSettleFrames);
  for (int move = 1; move <= moves; ++move) {
    tess::UIControl* control = tess::UIControl::gUIControl.Get();
    engine::Ref<tess::UIGame> game = control ? control->uiGame : nullptr;
    if (!game || !game->mBoard || !game->mPlayer) {
      err << "tessarine-headless: bot: the game screen is not up\n";
      return 1;
    }
    if (game->mGameOver) return 0;
    const std::optional<BotMove> choice = GreedyBot::Choose(game->mBoard->SyncModel(), TrayShapes(*game->mPlayer));
    if (!choice) return 0;
    const int floorBefore = game->mPlayer->mCurrentBlockFloor;
    if (!runner.Drag(choice->slot, choice->row, choice->column)) return 1;
    int waited = 0;
    while (game && game->mPlayer && game->mPlayer->mCurrentBlockFloor == floorBefore && waited < kPlaceFrameLimit) {
      engine.Frame(1.0 / 60.0);
      ++waited;
    }
    if (!game || !game->mPlayer || game->mPlayer->mCurrentBlockFloor == floorBefore) {
      err << "tessarine-headless: bot: move " << move << ": dragging slot " << choice->slot << " onto row "
          << choice->row << " column " << choice->column << " placed nothing\n";
      return 1;
    }
    engine.StepFrames(kSettleFrames);
    runner.PrintState();
  }
  return 0;
}

}  // namespace app
