// The game screen's side of the tutorial: a first play's four boards, one piece each, with the
// masks and pointers that guide it, and the hand-over to the first ordinary game.
#include <string>
#include <utility>

#include "core/config/ConfigConst.h"
#include "core/game/Board.h"
#include "core/game/GameReports.h"
#include "core/game/MaskManager.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/TutorialManager.h"
#include "core/game/UIGame.h"
#include "data/player/DataStatistics.h"
#include "engine/scene/SceneObject.h"

namespace tess {

namespace {
constexpr const char* kGuideEvent = "UserBehavior_NewUserGuide";
// What each board asks of the player, in words over the board.
constexpr const char* kTips[TutorialManager::BOARDCOUNT] = {
    "Drag the piece into the gap",
    "Tap the rotate button,\nthen tap the piece to turn it",
    "Fill a row and a column at once",
    "Fill three rows at once",
};

void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void UIGame::startNewGameTutorial() {
  BeginMove();
  isTutorial = true;
  // The start sound, a clean score and energy, the stored best on show, no prop aimed.
  ResetForNewGame();
  SetShown(mGuidePointAnimation, true);
  if (mMaskManager) mMaskManager->GuidePutBlock();
  if (TutorialManager* tutorial = TutorialManager::Instance()) BuildTutorialBoard(*tutorial);
  // No new-best mark during the tutorial.
  mArrivalLastBestScore = true;
  if (mPropRow) mPropRow->Init(0, ConfigConst::CROSSBOMBUPPER, Define::PropType::PropRow);
  if (mPropBomb) mPropBomb->Init(0, ConfigConst::MAXBOMBUPPER, Define::PropType::PropBomb);
  UpdateState(0, false);
  UpdateStarRotateState();
  // From here on the next start of the app is no longer a first play.
  if (DataStatistics* statistics = DataStatistics::Instance()) statistics->StartBattle();
  reports::OnEvent(kGuideEvent, "0");
  EndMove();
}

void UIGame::BuildTutorialBoard(const TutorialManager& tutorial) {
  if (mMaskManager && tutorial.Step >= 0 && tutorial.Step < TutorialManager::BOARDCOUNT)
    mMaskManager->ShowTip(kTips[tutorial.Step]);
  if (mBoard) mBoard->StartNewGameFromTutrial(tutorial.currentBoardCellTypeList, tutorial.currentBoardtypelist);
  if (mPlayer) mPlayer->StartNewGameFromTutorial(tutorial.currentTypelist);
}

void UIGame::NexTutorial() {
  SetShown(mGuidePointAnimation, false);
  SetShown(mGuideRotateAnimation, false);
  if (mBoard) mBoard->CloseTutrialGuide();
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;
  const bool more = tutorial->Next();
  engine::Ref<UIGame> self(this);
  switch (tutorial->Step) {
    case 1: {
      // Board 2 needs a turn: the finger shows the rotate button once the board is there.
      engine::Callback<> showRotate = [self] {
        if (self) SetShown(self->mGuideRotateAnimation, true);
      };
      mGuideCallback = showRotate;
      NextAnimation(true, more, showRotate);
      break;
    }
    case 2:
      mGuideCallback = {};
      NextAnimation(true, more, {});
      break;
    // Boards 3 and 4 earn a prop: its guide opens once the prop has reached its button (the
    // gain's arrival runs mGuideCallback), and closing the guide brings what comes next.
    case 3:
      mGuideCallback = OpenPropGuide(true, more);
      break;
    default:
      mGuideCallback = OpenPropGuide(false, more);
      break;
  }
  reports::OnEvent(kGuideEvent, std::to_string(tutorial->Step));
}

engine::Callback<> UIGame::OpenPropGuide(bool isrow, bool more) {
  engine::Ref<UIGame> self(this);
  return [self, isrow, more] {
    if (!self) return;
    // This action runs from mGuideCallback itself, so it leaves it be: the next board's step
    // (or the tutorial's end) replaces it.
    engine::Callback<> closed = [self, isrow, more] {
      if (!self) return;
      self->NextAnimation(false, more, {});
      // The row clearer is shown greyed on board 4 (the prop buttons do nothing in the
      // tutorial), and as it is once the ordinary game begins.
      if (self->mPropRow) SetShown(self->mPropRow->mMask, isrow);
    };
    if (self->mDialogActions.showGuide) self->mDialogActions.showGuide(isrow, std::move(closed));
    else closed();
  };
}

void UIGame::NextAnimation(bool anim, bool canNext, engine::Callback<> guideCallback) {
  if (anim && mMaskManager) {
    engine::Ref<UIGame> self(this);
    mMaskManager->AnimationBoardmask([self, canNext, guideCallback = std::move(guideCallback)] {
      if (self) self->NextBoard(true, canNext, guideCallback);
    });
    return;
  }
  NextBoard(anim, canNext, guideCallback);
}

void UIGame::NextBoard(bool anim, bool canNext, const engine::Callback<>& guideCallback) {
  if (canNext) {
    if (mBoard) mBoard->DestoryAllBoard();
    if (TutorialManager* tutorial = TutorialManager::Instance()) BuildTutorialBoard(*tutorial);
  } else {
    EndTutorial(!anim);
  }
  if (guideCallback) guideCallback();
}

void UIGame::EndTutorial(bool save) {
  BeginMove();
  mGuideCallback = {};
  isTutorial = false;
  // The score, the energy and the props of the tutorial stay: the first game goes on with them,
  // on an empty board with a tray from the ordinary deal.
  if (mBoard) mBoard->StartNewGame();
  if (mPlayer) mPlayer->StartNewGame();
  if (mMaskManager) mMaskManager->ResetState();
  PlayMark(mStartAnimation, STARTSECONDS);
  if (save) SaveCurrentGame();
  EndMove();
}

}  // namespace tess
