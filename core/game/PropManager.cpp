/*
 * Keeps one prop's stock and turns a held finger into a shot at the board. Init and the gain and
 * use calls change the stock, and UpdateState redraws the button from it. Aiming runs in
 * LateUpdate: a hold goes to CheckMatchRemove, which remembers the target cell and its marked
 * cells, and a release hands both to Fire. The screen's mCurrentPropType says which prop is aimed,
 * so the row and bomb instances share it and act only when it equals their own mType.
 */
#include "core/game/PropManager.h"

#include <algorithm>
#include <string>

#include "core/config/LayerManager.h"
#include "core/game/Board.h"
#include "core/game/BoardCell.h"
#include "core/game/UIGame.h"
#include "core/model/GameRules.h"
#include "data/player/DataQuest.h"
#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "ui/effects/GainedPropBomb.h"
#include "ui/effects/GainedPropRow.h"

namespace tess {

namespace {
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void PropManager::Init(int enery, int max, Define::PropType type) {
  MMAX = max;
  mEneryCount = std::clamp(enery, 0, max);  // a stored stock outside the limits counts as its bound
  mType = type;
  UpdateState();
}

void PropManager::UpdateState() {
  if (mAvailableCount) mAvailableCount->text = std::to_string(mEneryCount) + "/" + std::to_string(MMAX);
  TipNoPlacement(false);
  SetShown(mOpenObject, mEneryCount > 0);
  SetShown(mMask, mEneryCount <= 0);
  CloseVideoButton();
}

// Changes the stock without redrawing the button; the caller does that through UpdateState. With
// MMAX 2, a stock of 2 stays 2.
void PropManager::AddEnery() {
  // The tally counts every gain, also one the cap discards.
  if (DataQuest* quests = DataQuest::Instance()) {
    if (mType == Define::PropType::PropBomb) quests->AddBomb(1);
    else quests->AddRocket(1);
  }
  mEneryCount = std::min(GameRules::AddProp(mEneryCount), MMAX);
}

void PropManager::UseProp() {
  mEneryCount = std::max(mEneryCount - 1, 0);
  if (DataQuest* quests = DataQuest::Instance()) {
    if (mType == Define::PropType::PropBomb) quests->UseBomb();
    else quests->UseRocket();
  }
  UpdateState();
}

void PropManager::AnimationGainProp(bool isRowProp, engine::Vec3 originalPosition,
                                    engine::Callback<> tutrialCallback) {
  // Counted before the flight starts, so a save made while the icon is in the air already holds
  // the gained prop.
  AddEnery();
  // The icon flies over the board and the tray, so it lives with the screen's other flying
  // effects rather than under the button, which is drawn before the board.
  UIGame* game = Game();
  engine::SceneObject* parent = game ? game->EffectParent() : GetSceneObject();
  GainedProp* gain = isRowProp ? static_cast<GainedProp*>(GainedPropRow::Create(parent))
                               : static_cast<GainedProp*>(GainedPropBomb::Create(parent));
  // Without an icon there is no flight to wait for, so the arrival runs now and the callback is
  // still called.
  if (!gain) {
    Arrive(tutrialCallback);
    return;
  }
  gain->GetSceneObject()->SetPosition(originalPosition);
  // The flight can outlast this component, so the callback holds a Ref and checks it before use.
  engine::Ref<PropManager> self(this);
  gain->AnimateGainReward(mDestinationTransform ? mDestinationTransform : GetSceneObject(), [self, tutrialCallback] {
    if (self) self->Arrive(tutrialCallback);
  });
}

void PropManager::TipNoPlacement(bool tip) { SetShown(mTipParticle, tip); }

void PropManager::IntelligentOpenVideoButton() {
  if (mEneryCount > 0) return;
  SetShown(mVideoObject, true);
  SetShown(mOpenObject, false);
}

void PropManager::CloseVideoButton() { SetShown(mVideoObject, false); }

void PropManager::ResetState() {
  isMatched = false;
  endDragPosition = RESTPOSITION;
}

// Reads mouse and first touch together. When no prop is aimed, the game is paused or the game is
// over, it clears the aim; when the other prop is aimed, it leaves its own state alone.
void PropManager::LateUpdate() {
  UIGame* game = Game();
  if (!game || game->mGameOver || game->GetPauseState() || game->mCurrentPropType == Define::PropType::PropNone) {
    // Marks left from an aim that was cancelled or interrupted point at nothing any more.
    if (isMatched) HideMarks();
    ResetState();
    isClickToPoint = false;
    return;
  }
  if (game->mCurrentPropType != mType) return;
  const engine::Input& in = GetEngine().GetInput();
  const bool touch = in.TouchCount() > 0;
  // Canceled stands in when there is no touch, since none of the phase tests below react to it.
  const engine::TouchPhase phase = touch ? in.GetTouch(0).phase : engine::TouchPhase::Canceled;
  const engine::Vec2 position = touch ? in.GetTouch(0).position : in.MousePosition();
  // Marking needs a press seen while this prop is aimed; a finger already down from before marks
  // nothing.
  if (in.GetMouseButtonDown(0) || (touch && phase == engine::TouchPhase::Began)) isClickToPoint = true;
  if ((in.GetMouseButton(0) || (touch && phase == engine::TouchPhase::Moved)) && isClickToPoint) {
    endDragPosition = position;
    CheckMatchRemove(position);
  }
  if (in.GetMouseButtonUp(0) || (touch && phase == engine::TouchPhase::Ended)) {
    // Fire relies on the target left by the last held frame; the release position itself is not
    // tested again.
    if (isMatched) Fire();
    isMatched = false;
    endDragPosition = RESTPOSITION;
  }
}

void PropManager::CheckMatchRemove(engine::Vec2 clickPosition) {
  UIGame* game = Game();
  engine::Camera* camera = engine::Camera::Main(GetEngine());
  Board* board = game ? game->mBoard : nullptr;
  if (!camera || !board) return;
  const engine::Vec3 world = camera->ScreenToWorldPoint({clickPosition.x, clickPosition.y, 0});
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(GetEngine(), {world.x, world.y}, LayerManager::BoardMask);
  BoardCell* cell = hit ? hit->GetComponent<BoardCell>() : nullptr;
  // Sliding off the board drops the target, so a release there fires nothing and costs no stock.
  if (!cell) {
    if (isMatched) HideMarks();
    isMatched = false;
    return;
  }
  mMatchBoardCell = cell;
  isMatched = true;
  // Must run before the list is replaced: HideMarks walks the old list, and cells missing from the
  // new one would otherwise keep their hint.
  HideMarks();
  matchBoardCellList = mType == Define::PropType::PropRow ? board->GetRemoveHorizonCellByRocket(cell->mRow)
                                                          : board->GetRemoveNineCellByBomb(cell->mRow, cell->mColumn);
  for (BoardCell* target : matchBoardCellList) target->ShowPropHint();
}

// Spends the prop and starts its animation; the cells are removed when that calls back, and the
// removal gets the end-of-move check as its own callback. That check closes the move opened here.
void PropManager::Fire() {
  UIGame* game = Game();
  BoardCell* cell = mMatchBoardCell.Get();
  if (!game || !game->mBoard || !cell) return;
  // Ends the aim before the animation starts, so another release during it cannot spend a second
  // prop.
  game->mCurrentPropType = Define::PropType::PropNone;
  // The prop's use, its cleared cells and the save after them are one move.
  game->OpenMove();
  UseProp();
  engine::Ref<UIGame> screen(game);
  auto check = [screen] {
    if (screen) screen->CheckPlaceHintOrOver(true);
  };
  // The callbacks run after this method returns and the member list is emptied below, so they
  // carry their own copy.
  std::vector<BoardCell*> cells = matchBoardCellList;
  matchBoardCellList.clear();
  if (mType == Define::PropType::PropRow) {
    game->AnimationPropRocket(cell->GetSceneObject()->Position(), [screen, cells, check] {
      if (screen && screen->mBoard) screen->mBoard->RemoveByPropRow(cells, check);
    });
  } else {
    game->AnimationPropBomb(cell, [screen, cells, check] {
      if (screen && screen->mBoard) screen->mBoard->RemoveByPropBomb(cells, check);
    });
  }
}

UIGame* PropManager::Game() const { return GetSceneObject()->GetComponentInParent<UIGame>(); }

void PropManager::HideMarks() {
  for (BoardCell* cell : matchBoardCellList) cell->HidePropHint();
  matchBoardCellList.clear();
}

// Shared end of a gain, with or without a flight. The callback comes last, so it finds the button
// already showing the new stock.
void PropManager::Arrive(const engine::Callback<>& tutrialCallback) {
  if (mEneryParticle1) mEneryParticle1->Play();
  if (mEneryParticle2) mEneryParticle2->Play();
  UpdateState();
  if (tutrialCallback) tutrialCallback();
}

}  // namespace tess
