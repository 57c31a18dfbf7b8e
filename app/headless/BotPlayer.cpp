#include "app/headless/BotPlayer.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "app/headless/GameState.h"
#include "app/headless/GreedyBot.h"
#include "app/headless/ScriptRunner.h"
#include "core/control/UIControl.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/Player.h"
#include "core/game/UIGame.h"
#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "sdk/promo/SelfAdInterstitial.h"

namespace app {

namespace {

// Frames a placement may take to show in the tray, and frames left for the line breaking, the
// deal and the new pieces' slide-in before the next move is chosen.
constexpr int kPlaceFrameLimit = 60;
constexpr int kSettleFrames = 45;
// Frames a dialog may take to open (the game-over dialog follows the loss after a delay), frames
// for its opening animation before its buttons take a click, and frames the new game may take to
// deal once Retry was tapped.
constexpr int kDialogFrameLimit = 600;
constexpr int kDialogOpenFrames = 60;
constexpr int kDealFrameLimit = 120;
constexpr const char* kRatingPrompt = "UITipRate";
// Frames a simulated full-screen ad may stay up: the longest video of the shipped profiles, twice.
constexpr int kAdFrameLimit = 60 * 60;

std::array<int, 3> TrayShapes(const tess::Player& player) {
  std::array<int, 3> tray{-1, -1, -1};
  for (int slot = 0; slot < tess::Player::SLOTCOUNT; ++slot)
    for (const tess::BlockContainer* piece : player.blockContainers)
      if (piece && piece->GetSceneObject()->Parent() == player.mBlockContainerParents[slot] &&
          !piece->GetSceneObject()->DestroyPending())
        tray[slot] = piece->containerType;
  return tray;
}

bool DialogOpen(engine::Engine& engine, const std::string& name) {
  const std::vector<std::string> dialogs = ReadGameState(engine).dialogs;
  return std::find(dialogs.begin(), dialogs.end(), name) != dialogs.end();
}

bool Dealt(engine::Engine& engine) {
  const GameState state = ReadGameState(engine);
  return !state.gameOver && state.dialogs.empty() &&
         std::any_of(state.tray.begin(), state.tray.end(), [](int shape) { return shape >= 0; });
}

template <class Done>
bool StepUntil(engine::Engine& engine, int frameLimit, Done done) {
  for (int frame = 0; frame < frameLimit && !done(); ++frame) engine.Frame(1.0 / 60.0);
  return done();
}

// A full-screen ad of the simulated networks covers the game and takes its taps: a player waits
// until it has gone (unattended, the profile's viewer closes it) before touching the game again.
bool WaitForAdToGo(engine::Engine& engine, std::ostream& err) {
  const auto& world = engine.Get<engine::adnet::SimAdWorld>();
  if (!StepUntil(engine, kAdFrameLimit, [&] { return !world.Showing(); })) {
    err << "tessarine-headless: bot: a simulated ad stayed on screen for " << kAdFrameLimit << " frames\n";
    return false;
  }
  // A cross-promotion interstitial stays until it is closed: a player closes it with its button.
  bool closed = false;
  for (KV::SelfAdInterstitial* promo : engine.GetScene().FindObjectsOfType<KV::SelfAdInterstitial>()) {
    if (promo->GetSceneObject()->DestroyPending() || !promo->uiCloseBtn) continue;
    promo->uiCloseBtn->Press();
    closed = true;
  }
  if (closed) engine.StepFrames(kDialogOpenFrames);
  return true;
}

// A new game the way a player starts one: Retry in the game-over dialog once the game is lost,
// or in the pause dialog when no piece fits but the rotations or props keep the game open.
bool StartOver(engine::Engine& engine, ScriptRunner& runner, bool lost, std::ostream& err) {
  const std::string dialog = lost ? "UIContinue" : "UIPause";
  if (!WaitForAdToGo(engine, err)) return false;
  if (!lost && !runner.Tap("PauseButton")) return false;
  if (!StepUntil(engine, kDialogFrameLimit, [&] { return DialogOpen(engine, dialog); })) {
    err << "tessarine-headless: bot: retry: " << dialog << " did not open\n";
    return false;
  }
  engine.StepFrames(kDialogOpenFrames);
  // The game-over dialog is a resting point of its own (with the rating prompt over it when its
  // pacing asks): the lost game has left the store, and the next one is not dealt yet.
  if (lost) runner.PrintState();
  // Once the ad configuration is in, the rating prompt may follow a lost game (its pacing says
  // when) over the game-over dialog: a player closes it first.
  if (DialogOpen(engine, kRatingPrompt)) {
    if (!runner.Tap(std::string(kRatingPrompt) + "/Panel/NotNow")) return false;
    engine.StepFrames(kDialogOpenFrames);
  }
  if (!WaitForAdToGo(engine, err)) return false;
  // The open dialog's is the only Retry button that is active.
  if (!runner.Tap("Retry")) return false;
  if (!StepUntil(engine, kDealFrameLimit, [&] { return Dealt(engine); })) {
    err << "tessarine-headless: bot: retry: " << dialog << "'s Retry dealt no new game\n";
    return false;
  }
  engine.StepFrames(kSettleFrames);
  runner.PrintState();
  return true;
}

}  // namespace

int PlayGreedyBot(engine::Engine& engine, ScriptRunner& runner, const BotOptions& options, std::ostream& err) {
  // Freshly dealt pieces slide into their slots; a press lands where they rest.
  engine.StepFrames(kSettleFrames);
  for (int move = 1; move <= options.moves;) {
    tess::UIControl* control = tess::UIControl::gUIControl.Get();
    engine::Ref<tess::UIGame> game = control ? control->uiGame : nullptr;
    if (!game || !game->mBoard || !game->mPlayer) {
      err << "tessarine-headless: bot: the game screen is not up\n";
      return 1;
    }
    const std::optional<BotMove> choice =
        game->mGameOver ? std::nullopt : GreedyBot::Choose(game->mBoard->Model(), TrayShapes(*game->mPlayer));
    if (!choice) {
      if (!options.retry) return 0;
      if (!StartOver(engine, runner, game->mGameOver, err)) return 1;
      continue;
    }
    if (!WaitForAdToGo(engine, err)) return 1;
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
    ++move;
  }
  return 0;
}

}  // namespace app
