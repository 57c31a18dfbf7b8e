#include "core/game/UIGame.h"

#include <algorithm>
#include <optional>
#include <string>

#include "audio/speaker/Speaker.h"
#include "core/config/ConfigConst.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/GameReports.h"
#include "core/game/MaskManager.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/QuestBanner.h"
#include "data/player/DataQuest.h"
#include "data/player/DataStatistics.h"
#include "data/player/DataUser.h"
#include "data/player/GameSaveData.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdSdk.h"

namespace tess {

namespace {
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

Speaker* Sound() { return Speaker::Instance(); }

// The quest level under way, reported as it starts and as it is lost; none once it is finished.
std::optional<std::string> UnfinishedLevel() {
  DataQuest* quests = DataQuest::Instance();
  if (!quests || quests->GetBigData().mFinishCurrentlevel) return std::nullopt;
  return std::to_string(quests->GetBigData().maxLevel);
}
}  // namespace

// --- framework hooks

void UIGame::InitWidgets() {
  engine::SceneObject* self = GetSceneObject();
  self->SetActive(true);
  engine::Camera* camera = engine::Camera::Main(GetEngine());
  const float scale = camera && camera->aspect() > WIDEASPECT ? BIGSCALE : 1.f;
  const engine::Vec3 s{scale, scale, scale};
  if (mTopUI) mTopUI->SetLocalScale(s);
  if (mPlayer) mPlayer->GetSceneObject()->SetLocalScale(s);
  if (mBoard) mBoard->GetSceneObject()->SetLocalScale(s);
  if (mMaskManager) mMaskManager->AdaptItself(scale);
  if (mBoard) mBoard->CreateBoard();
  BindRecord();
  self->SetActive(false);
}

void UIGame::BindRecord() {
  if (mPlayer) mPlayer->BindRecord(mRecordHolder);
  if (mPropRow) mPropRow->mEneryCount.Bind(mRecordHolder, mRecord.propRow);
  if (mPropBomb) mPropBomb->mEneryCount.Bind(mRecordHolder, mRecord.propBomb);
}

void UIGame::BeforeShow() {
  SetShown(mGuidePointAnimation, false);
  SetShown(mGuideRotateAnimation, false);
  // A first play is the tutorial; it counts as the first game (DataStatistics::StartBattle).
  DataStatistics* statistics = DataStatistics::Instance();
  isTutorial = statistics && statistics->IsFirstPlay();
  if (isTutorial) startNewGameTutorial();
  else startNewGame();
}

void UIGame::SignInFloatSonDialog(KV::KVView* floatson) {
  if (mPlayer) mPlayer->PauseGame();
  UIDialog::SignInFloatSonDialog(floatson);
}

void UIGame::Update() {
  const bool guiding = mMaskManager && mMaskManager->isGuiding;
  if (BackKeyDownForThisView() && GetFloatSonDialog().empty() && !guiding) PauseGame();
}

void UIGame::OnApplicationPause(bool paused) {
  if (paused && mPlayer) mPlayer->PauseGame();
}

// --- a game

void UIGame::startNewGame() {
  BeginMove();
  ResetForNewGame();
  // An ordinary game, also when a retry from the pause dialog cuts a tutorial short: its
  // masks, pointers and closed cells go (the tutorial's start already counted as a game).
  isTutorial = false;
  if (mMaskManager) mMaskManager->ResetState();
  SetShown(mGuidePointAnimation, false);
  SetShown(mGuideRotateAnimation, false);
  DataUser* user = DataUser::Instance();
  const bool empty = !user || user->GetDataUser().dataEmpty;
  if (empty) StartFreshGame();
  else ResumeSavedGame();
  engine::Log::Info(std::string("Last time data is empty = ") + (empty ? "True" : "False"));
  UpdateState(0, false);
  UpdateStarRotateState();
  if (!empty) CheckPlaceHintOrOver(false);
  if (const std::optional<std::string> level = UnfinishedLevel()) {
    reports::StartLevel(*level);
    engine::Log::Info("Begin at = " + *level);
  }
  if (DataStatistics* statistics = DataStatistics::Instance()) statistics->StartBattle();
  EndMove();
}

void UIGame::UpdateState(int addScore, bool runProgress) {
  if (mGameOver) return;
  mTotalScore += addScore;
  if (DataUser* user = DataUser::Instance()) user->SetBestScore(mTotalScore);
  if (!runProgress) {
    StopRoutine(mStarProgressRoutine);
    mCurrentScore = mTotalScore;
    ShowScore(mCurrentScore);
    return;
  }
  if (DataQuest* quests = DataQuest::Instance()) ShowQuestUnlocked(quests->AddScore(addScore));
  StopRoutine(mStarProgressRoutine);
  mStarProgressRoutine = StartRoutine(CountUp(mTotalScore));
}

void UIGame::SaveCurrentGame() {
  DataUser* user = DataUser::Instance();
  if (!user || !mBoard || !mPlayer) return;
  // Written from the two truths: the board's model and the game record.
  const Board::SavedBoard board = mBoard->GetBoardSave();
  const Player::SavedTray tray = mPlayer->GetContainerSave();
  user->SaveMove({.boardBlockList = board.blocks,
                  .boardTypeList = board.types,
                  .boardStarList = board.stars,
                  .containerTypeList = tray.types,
                  .containerStarList = tray.stars,
                  .blockfloor = mRecord.piecesPlaced,
                  .score = mRecord.score,
                  .enerycount = mRecord.energy,
                  .row = mRecord.propRow,
                  .bomb = mRecord.propBomb});
}

void UIGame::CheckPlaceHintOrOver(bool checkclear) {
  // A check that comes late (the continue's shake ends after a move in it lost the game again)
  // finds the game over: it neither saves the lost board back nor loses the game a second time.
  if (!mBoard || !mPlayer || mGameOver) return;
  BeginMove();
  EndOfMoveCheck(checkclear);
  mMoveOpen = false;
  EndMove();
}

void UIGame::EndOfMoveCheck(bool checkclear) {
  SaveCurrentGame();
  const bool over = mBoard->CheckGameOver(mPlayer->GetBlockContainerList(), RotationCharges() > 0);
  if (over && !isTutorial) {
    SetShown(mRotateMask, true);
    SetShown(mRotateAnimation, false);
    const int row = mPropRow ? mPropRow->mEneryCount : 0;
    const int bomb = mPropBomb ? mPropBomb->mEneryCount : 0;
    if (row > 0) mPropRow->TipNoPlacement(true);
    if (bomb > 0) mPropBomb->TipNoPlacement(true);
    if (row > 0 && bomb > 0 && RotationCharges() > 0) {
      const std::string value =
          std::to_string(RotationCharges()) + "-" + std::to_string(row) + "-" + std::to_string(bomb);
      reports::OnEvent("GameStatistics_CheckGameOver_RRB", value);
      engine::Log::Info("prop = " + value);
    }
    if (row == 0 && bomb == 0) {
      RunLossPath();
      return;
    }
  } else {
    SetShown(mRotateMask, false);
    SetShown(mRotateAnimation, true);
  }
  if (isTutorial) return;
  const bool empty = mBoard->CheckClearAllBlock(true);
  if (empty && checkclear) {
    if (Speaker* s = Sound()) s->PlayNewCheckPoint();
    PlayMark(mClearAnimation, CLEARSECONDS);
    UpdateState(CLEARBONUS, true);
    // The bonus belongs to this move: the saved game carries it with the best score and the
    // quest tally it raised, in the same commit.
    SaveCurrentGame();
  }
}

void UIGame::BeginMove() {
  if (!mMoveCommit)
    if (GameSaveData* store = GameSaveData::Instance()) mMoveCommit.emplace(store->Prefs());
  ++mMoveDepth;
}

void UIGame::EndMove() {
  if (mMoveDepth > 0) --mMoveDepth;
  if (mMoveDepth == 0 && !mMoveOpen) mMoveCommit.reset();
}

void UIGame::OpenMove() {
  BeginMove();
  mMoveOpen = true;
  EndMove();
}

void UIGame::RunLossPath() {
  DataUser* user = DataUser::Instance();
  if (user) user->ClearData();
  mGameOver = true;
  const bool canContinue = user && user->CanContinue();
  mRecord.continueUsed = !canContinue;
  // What the counter shows at this moment decides: the offer is for a player who sees 100 or
  // more; a counter still rolling up from the last move has not shown it yet.
  if (!canContinue || mCurrentScore < CONTINUESCORE || !KV::AdSdk::IsVideoReady()) {
    if (user) user->SetCanContinue();
    GameOver();
    return;
  }
  StopRoutine(mLossRoutine);
  mLossRoutine = StartRoutine(AfterSeconds(CONTINUEDELAY, [self = engine::Ref<UIGame>(this)] {
    if (self && self->mDialogActions.showOneMoreChance) self->mDialogActions.showOneMoreChance();
  }));
}

void UIGame::GameOver() {
  mGameOver = true;
  if (Speaker* s = Sound()) s->PlayGameLose();
  if (mBoard) mBoard->GameOver();
  if (const std::optional<std::string> level = UnfinishedLevel()) {
    reports::FailLevel(*level);
    engine::Log::Info("Lose at = " + *level);
  }
  StopRoutine(mLossRoutine);
  mLossRoutine = StartRoutine(AfterSeconds(GAMEOVERDELAY, [self = engine::Ref<UIGame>(this)] {
    if (self && self->mDialogActions.showContinue) self->mDialogActions.showContinue();
  }));
}

void UIGame::GameContinue() {
  mGameOver = false;
  if (!mBoard) return;
  OpenMove();
  engine::Ref<UIGame> self(this);
  mBoard->GameContinue([self] {
    if (self) self->CheckPlaceHintOrOver(true);
  });
}

void UIGame::GameGiveUp() {
  if (mBoard) mBoard->DestoryAllBoard();
  if (mPlayer) mPlayer->DestoryBlockContainer();
  StopRoutine(mStarProgressRoutine);
  StopRoutine(mLossRoutine);
}

void UIGame::GameRetry() {
  // A move cut short (a prop still firing) ends with what it had changed; the fresh game is a
  // transaction of its own.
  mMoveOpen = false;
  EndMove();
  BeginMove();
  if (DataUser* user = DataUser::Instance()) {
    user->ClearData();
    user->SetCanContinue();
  }
  GameGiveUp();
  startNewGame();
  EndMove();
}

void UIGame::PauseGame() {
  if (mGameOver) return;
  if (mDialogActions.showPause) mDialogActions.showPause();
}

bool UIGame::GetPauseState() { return !GetFloatSonDialog().empty(); }

// --- what the board and the tray pass through

void UIGame::CheckRemoveTemp(int containerType) {
  if (mBoard) mBoard->CheckRemoveTemp(containerType);
}

void UIGame::RecoverRemoveTemp() {
  if (mBoard) mBoard->RecoverRemoveTemp();
}

void UIGame::ShowEffectAnimtion(int index) {
  if (isTutorial) return;
  for (engine::SceneObject* word : mEffectlist) SetShown(word, false);
  if (index < 0 || index >= static_cast<int>(mEffectlist.size())) return;
  SetShown(mEffectlist[index], true);
  PlayMark(mEffectAnimation, EFFECTSECONDS);
}

// --- internals

void UIGame::ResetForNewGame() {
  BindRecord();
  ClearEffects();
  if (Speaker* s = Sound()) s->PlayStart();
  StopRoutine(mLossRoutine);
  mGuideCallback = {};
  mGameOver = false;
  mTotalScore = mCurrentScore = mEneryCount = 0;
  DataUser* user = DataUser::Instance();
  mLastBestScore = user ? user->GetDataUser().bestScore : 0;
  // The stored flag holds whether this game may still buy its continue.
  mRecord.continueUsed = user && !user->GetDataUser().canContinue;
  ShowBestScore(mLastBestScore);
  mArrivalLastBestScore = false;
  isRotateEnable = false;
  mCurrentPropType = Define::PropType::PropNone;
  // The lost game's greyed rotate control goes with it: a fresh deal is checked only after its
  // first move, and the new game must not look lost until then.
  SetShown(mRotateMask, false);
  SetShown(mRotateAnimation, true);
}

void UIGame::StartFreshGame() {
  if (mBoard) mBoard->StartNewGame();
  if (mPlayer) mPlayer->StartNewGame();
  if (mLastBestScore == 0) mArrivalLastBestScore = true;
  if (mPropRow) mPropRow->Init(0, ConfigConst::CROSSBOMBUPPER, Define::PropType::PropRow);
  if (mPropBomb) mPropBomb->Init(0, ConfigConst::MAXBOMBUPPER, Define::PropType::PropBomb);
  if (DataQuest* quests = DataQuest::Instance()) quests->ClearBigData();
}

void UIGame::ResumeSavedGame() {
  const DataUserSave& saved = DataUser::Instance()->GetDataUser();
  if (mBoard) mBoard->StartNewGameFromData(saved.boardBlockList, saved.boardTypeList, saved.boardStarList);
  if (mPlayer) {
    mPlayer->StartNewGameFromData(saved.containerTypeList, saved.containerStarList, saved.currentblockfloor);
    // A move is saved after its deal, so a stored tray is never empty; one that comes back empty
    // was damaged, and must not make the resumed game lose at once.
    if (mPlayer->GetBlockContainerList().empty()) {
      engine::Log::Warning("UIGame: the saved tray holds no piece; dealing a new one");
      mPlayer->CreatContainer();
    }
  }
  mCurrentScore = mTotalScore = std::max(saved.currentScore, 0);
  mEneryCount = std::clamp(saved.enerytimes, 0, MERGENUM * ConfigConst::ROTATIONUPPER);
  if (mTotalScore >= mLastBestScore) mArrivalLastBestScore = true;
  if (mPropRow) mPropRow->Init(saved.propRowCount, ConfigConst::CROSSBOMBUPPER, Define::PropType::PropRow);
  if (mPropBomb) mPropBomb->Init(saved.propBombCount, ConfigConst::MAXBOMBUPPER, Define::PropType::PropBomb);
}

void UIGame::ShowScore(int score) {
  if (mScore) mScore->text = std::to_string(score);
}

void UIGame::ShowBestScore(int score) {
  if (mBestScore) mBestScore->text = std::to_string(score);
}

void UIGame::ShowQuestUnlocked(const std::optional<DataQuestItem>& unlocked) {
  // The unlock itself is already stored (with the move that earned it); the banner announces it.
  if (!unlocked || !mQuestBanner) return;
  mQuestBanner->GetSceneObject()->SetActive(true);
  mQuestBanner->SetShowData(*unlocked);
}

void UIGame::PlayMark(engine::TweenAnimation* mark, double seconds) {
  if (mark) StartRoutine(MarkAnimation(mark, seconds));
}

// --- routines

engine::Routine UIGame::CountUp(int toScore) {
  co_await engine::NextFrame();
  const int step = std::max(1, (toScore - mCurrentScore + COUNTUPTICKS - 1) / COUNTUPTICKS);
  while (mCurrentScore < toScore) {
    mCurrentScore = std::min(mCurrentScore + step, toScore);
    ShowScore(mCurrentScore);
    if (mCurrentScore > mLastBestScore && !mArrivalLastBestScore) {
      mArrivalLastBestScore = true;
      if (Speaker* s = Sound()) s->PlayNewBest();
      PlayMark(mNewBestAnimation, NEWBESTSECONDS);
    }
    co_await engine::WaitSeconds(COUNTUPTICK);
  }
}

engine::Routine UIGame::MarkAnimation(engine::Ref<engine::TweenAnimation> mark, double seconds) {
  mark->GetSceneObject()->SetActive(true);
  mark->DORestart();
  co_await engine::WaitSeconds(seconds);
  if (mark) mark->DOPlayBackwards();
}

engine::Routine UIGame::AfterSeconds(double seconds, engine::Callback<> action) {
  co_await engine::WaitSeconds(seconds);
  if (action) action();
}

}  // namespace tess
