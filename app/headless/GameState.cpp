/*
 * Takes a snapshot of the running game and encodes it as one JSON line. Reading starts with what
 * exists without a game screen (frame, best score, open dialogs), then follows the UIControl
 * singleton to the game and on to its props, board and tray. Where a link is missing, the fields
 * behind it keep their defaults. Nothing is cached, so a caller that waits for a change has to
 * step frames and read again.
 */
#include "app/headless/GameState.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

#include "core/config/ConfigConst.h"
#include "core/control/UIControl.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "data/player/DataUser.h"
#include "engine/runtime/Engine.h"
#include "sdk/dialogs/KVFloatDialog.h"
#include "sdk/dialogs/KVView.h"
#include "ui/framework/UIFloatDialog.h"

namespace app {

namespace {

// Overwrites characters in place, so it relies on the 8 strings of 8 dots that GameState starts
// with.
void ReadBoard(tess::Board& board, GameState& s) {
  const tess::BoardModel& model = board.Model();
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      s.board[r][c] = model.HasBlock(r, c) ? BoardLetter(model.ColorIndex(r, c), model.HasStar(r, c)) : '.';
}

// A piece belongs to the slot whose parent object it hangs under, whatever its place in
// blockContainers. A piece already due for destruction is passed over, so its slot stays -1 unless
// another piece sits there.
void ReadTray(const tess::Player& player, GameState& s) {
  for (int slot = 0; slot < tess::Player::SLOTCOUNT; ++slot)
    for (const tess::BlockContainer* piece : player.blockContainers)
      if (piece && piece->GetSceneObject()->Parent() == player.mBlockContainerParents[slot] &&
          !piece->GetSceneObject()->DestroyPending())
        s.tray[slot] = piece->containerType;
}

const char* AimedName(tess::Define::PropType type) {
  switch (type) {
    case tess::Define::PropType::PropRow: return "row";
    case tess::Define::PropType::PropBomb: return "bomb";
    default: return "none";
  }
}

bool IsFloating(KV::KVView* view) {
  return dynamic_cast<KV::KVFloatDialog*>(view) || dynamic_cast<tess::UIFloatDialog*>(view);
}

// Every view over which nothing else floats is a root, in scene order (a dialog is moved last
// among its siblings when shown, so later is on top); a floating root is listed, then whatever
// floats over each view, depth first, so a stack reads oldest first and top last.
void ReadDialogs(engine::Engine& engine, GameState& s) {
  std::vector<KV::KVView*> views = engine.GetScene().FindObjectsOfType<KV::KVView>();
  // A son counts even while it is closed, so a closed dialog does not turn into a root.
  auto isSon = [&](KV::KVView* v) {
    for (KV::KVView* other : views)
      for (const auto& son : other->floatSonDialog)
        if (son.Get() == v) return true;
    return false;
  };
  std::vector<KV::KVView*> roots;
  for (KV::KVView* v : views)
    if (!isSon(v)) roots.push_back(v);
  // Numbers the whole scene parent first: for A with children B and C, and D under B, that is A 0,
  // B 1, D 2, C 3.
  std::map<const engine::SceneObject*, int> drawOrder;
  auto number = [&](auto& self, const engine::SceneObject* o) -> void {
    drawOrder[o] = static_cast<int>(drawOrder.size());
    for (const auto& child : o->Children()) self(self, child.get());
  };
  for (const auto& root : engine.GetScene().Roots()) number(number, root.get());
  std::sort(roots.begin(), roots.end(), [&](KV::KVView* a, KV::KVView* b) {
    return drawOrder[a->GetSceneObject()] < drawOrder[b->GetSceneObject()];
  });
  // Lists the sons of a view, not the view itself. A closed son also hides whatever floats over
  // it.
  auto walk = [&](auto& self, KV::KVView* view, int depth) -> void {
    // Ends the recursion should views float over each other in a ring.
    if (depth > 16) return;
    for (const auto& son : view->floatSonDialog) {
      if (!son || !son->GetDialogActiveSelf()) continue;
      s.dialogs.push_back(son->GetSceneObject()->Name());
      self(self, son.Get(), depth + 1);
    }
  };
  // A root that is closed or does not float is left out of the list, yet the dialogs over it are
  // still walked.
  for (KV::KVView* root : roots) {
    if (IsFloating(root) && root->GetDialogActiveSelf()) s.dialogs.push_back(root->GetSceneObject()->Name());
    walk(walk, root, 0);
  }
}

}  // namespace

// The letter is the colour's position in COLOR_VALUES, found by name, and not colorIndex itself: a
// match at i = 2 gives 'c', or 'C' with a star. IsShape comes first because colorIndex then
// indexes COLOR.
char BoardLetter(int colorIndex, bool hasStar) {
  if (!tess::ConfigConst::IsShape(colorIndex)) return '?';
  const auto& palette = tess::ConfigConst::COLOR_VALUES;
  for (size_t i = 0; i < palette.size(); ++i)
    if (palette[i].name == tess::ConfigConst::COLOR[colorIndex]) {
      const char letter = static_cast<char>('a' + i);
      return hasStar ? static_cast<char>(std::toupper(letter)) : letter;
    }
  return '?';
}

GameState ReadGameState(engine::Engine& engine) {
  GameState s;
  s.frame = engine.GetClock().FrameCount();
  if (tess::DataUser* user = tess::DataUser::Instance()) s.best = user->GetBestScore();
  ReadDialogs(engine, s);
  tess::UIControl* control = tess::UIControl::gUIControl.Get();
  tess::UIGame* game = control ? control->uiGame.Get() : nullptr;
  if (!game) return s;
  s.score = game->mTotalScore;
  s.gameOver = game->mGameOver;
  s.isTutorial = game->isTutorial;
  s.shownScore = game->mCurrentScore;
  s.energy = game->mEneryCount;
  s.charges = game->RotationCharges();
  s.rotateMode = game->isRotateEnable;
  s.aimed = AimedName(game->mCurrentPropType);
  for (const auto& effect : game->EffectParent()->Children())
    if (!effect->DestroyPending()) s.effects.push_back(effect->Name());
  if (game->mPropRow) s.propRow = game->mPropRow->mEneryCount;
  if (game->mPropBomb) s.propBomb = game->mPropBomb->mEneryCount;
  if (game->mBoard) ReadBoard(*game->mBoard, s);
  if (game->mPlayer) {
    ReadTray(*game->mPlayer, s);
    s.floor = game->mPlayer->mCurrentBlockFloor;
  }
  return s;
}

std::string EncodeGameState(const GameState& s) {
  // ordered_json keeps the order of insertion, where plain json would sort the keys, so the order
  // of these assignments is the order of the output.
  nlohmann::ordered_json j;
  j["score"] = s.score;
  j["shownScore"] = s.shownScore;
  j["best"] = s.best;
  j["energy"] = s.energy;
  j["charges"] = s.charges;
  j["props"] = {{"row", s.propRow}, {"bomb", s.propBomb}};
  j["aimed"] = s.aimed;
  j["rotateMode"] = s.rotateMode;
  j["board"] = s.board;
  j["tray"] = s.tray;
  j["floor"] = s.floor;
  j["gameOver"] = s.gameOver;
  j["isTutorial"] = s.isTutorial;
  j["dialogs"] = s.dialogs;
  j["effects"] = s.effects;
  j["frame"] = s.frame;
  return j.dump();
}

}  // namespace app
