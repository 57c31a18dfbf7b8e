#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/Define.h"
#include "core/model/GameRecord.h"
#include "data/player/DataQuestItem.h"
#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Routine.h"
#include "ui/framework/UIDialog.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
class TweenAnimation;
}  // namespace engine

namespace tess {

class BlockContainer;
class Board;
class BoardCell;
class Player;
class MaskManager;
class PropManager;
class QuestBanner;
class TutorialManager;

// The screen the game is played on: it owns the board, the tray and the two prop stocks, starts
// fresh and resumed games, keeps the score with its rolling counter and the best-score mark, the
// star energy that pays for turning pieces, runs the end-of-move check (save, game-over test,
// empty-board bonus), hands a lost game to the continue offer or the game-over screen, and
// pauses while any dialog floats over it.
//
//   playing --no move, a prop in stock--> playing (the prop tips invite its use)
//   playing --no move, no prop--> lost (saved game cleared) --> continue offer (1 s later; the
//           score reached 100, a video is ready, no continue used yet) or game over (its screen
//           2 s later) --retry--> a fresh game
class UIGame : public UIDialog {
 public:
  static constexpr int MERGENUM = 6;
  static constexpr int CONTINUESCORE = 100;
  static constexpr int CLEARBONUS = 200;
  static constexpr double CONTINUEDELAY = 1.0;
  static constexpr double GAMEOVERDELAY = 2.0;
  static constexpr int COUNTUPTICKS = 50;    // the count-up spreads a gain over 50 ticks...
  static constexpr double COUNTUPTICK = 0.02;  // ...of 0.02 s
  static constexpr double NEWBESTSECONDS = 2;
  static constexpr double CLEARSECONDS = 1;
  static constexpr double STARTSECONDS = 1;
  static constexpr double EFFECTSECONDS = 1;
  // A camera wider than this (width / height) is a tablet shape: the play area grows by BIGSCALE.
  static constexpr float WIDEASPECT = 0.6f;
  static constexpr float BIGSCALE = 1.05f;

  // --- framework hooks
  void InitWidgets() override;
  // Points the tray's floor and the prop buttons' stocks at the record (done when the screen is
  // prepared and at every game start; harmless to repeat).
  void BindRecord();
  void BeforeShow() override;
  void SignInFloatSonDialog(KV::KVView* floatson) override;

  // --- a game
  void startNewGame();
  virtual void UpdateState(int addScore, bool runProgress);
  void CheckPlaceHintOrOver(bool checkclear);
  void SaveCurrentGame();
  void GameOver();
  void GameContinue();
  void GameGiveUp();
  void GameRetry();
  void PauseGame();
  bool GetPauseState();

  // --- star energy and rotation
  virtual void AnimationGainStar(engine::Vec3 originalPosition, bool isright, bool istop);
  void AddEneryCount();
  void UpdateStarRotateState();
  void Rotate();
  void HideRotateTemp();
  void HideRotateConfirm();
  void ShowRotate();
  void UpdateRotateState(BlockContainer* container);
  int RotationCharges() const { return mEneryCount / MERGENUM; }

  // --- what the board and the tray pass through
  void CheckRemoveTemp(int containerType);
  void RecoverRemoveTemp();
  virtual void ShowEffectAnimtion(int index);

  // --- props
  void UsePropRow();
  void UsePropBomb();
  void WatchVideoPropRow();
  void WatchVideoPropBomb();
  virtual void AnimationGainPropRow(engine::Vec3 originalPosition);
  virtual void AnimationGainPropBomb(engine::Vec3 originalPosition);
  virtual void ShowIntelligentVideoButton();
  virtual void CloseVideoButton();
  void CanclePropButton();
  void AnimationPropRocket(engine::Vec3 originalPosition, engine::Callback<> begincallback);
  void AnimationPropBomb(BoardCell* cell, engine::Callback<> finishcallback);
  // Where the flying effects live (stars, prop gains, the rocket, the bomb): over the board and
  // the tray.
  engine::SceneObject* EffectParent() const;

  // --- tutorial (a first play): four fixed boards, then the first ordinary game goes on with
  // the tutorial's score and props
  void startNewGameTutorial();
  virtual void NexTutorial();
  // Builds the next board (`canNext`) or ends the tutorial; with `anim` behind the board's
  // darkening, so the board changes while it is darkest. Then `guideCallback`.
  void NextAnimation(bool anim, bool canNext, engine::Callback<> guideCallback);

  // A move reaches the store as one transaction: from the first change it makes (a rotation paid,
  // a prop fired, a piece dropped, a continue) to the end-of-move check's save, every record it
  // touches (saved game, best score, quest tallies, statistics) commits together, so a crash keeps
  // all of a move or none of it. BeginMove/EndMove bracket work done within one frame (they
  // nest); OpenMove starts a move that the next end-of-move check closes (a rotation, a prop
  // whose effect takes frames, a continue).
  void BeginMove();
  void EndMove();
  void OpenMove();
  bool MoveUnderWay() const { return mMoveCommit.has_value(); }

  // What opens the next dialog. The app controller hands these over when it prepares the screen,
  // so the screen never reaches up to the controller; an action left unset opens nothing.
  struct DialogActions {
    engine::Callback<> showOneMoreChance;
    engine::Callback<> showContinue;
    engine::Callback<> showPause;
    engine::Callback<engine::Callback<>> showVideoToPay;
    engine::Callback<bool, engine::Callback<>> showGuide;
  };
  DialogActions mDialogActions;

  // --- scene fields
  engine::TweenAnimation* mEffectAnimation = nullptr;
  engine::TweenAnimation* mNewBestAnimation = nullptr;
  engine::TweenAnimation* mClearAnimation = nullptr;
  engine::TweenAnimation* mStartAnimation = nullptr;
  engine::Text* mScore = nullptr;
  engine::Text* mBestScore = nullptr;
  Board* mBoard = nullptr;
  Player* mPlayer = nullptr;
  engine::ParticleSystem* mEneryStar1 = nullptr;
  engine::ParticleSystem* mEneryStar2 = nullptr;
  engine::ParticleSystem* mEneryUsing = nullptr;
  engine::SceneObject* mTopUI = nullptr;
  std::vector<engine::SceneObject*> mEffectlist;
  engine::Image* mRotateImage = nullptr;
  engine::Text* mCanRotateCount = nullptr;
  engine::SceneObject* mRotateButton = nullptr;
  engine::SceneObject* mRotateAnimation = nullptr;
  engine::SceneObject* mRotateMask = nullptr;
  engine::SceneObject* mRotateTransform = nullptr;
  engine::SceneObject* mConsistParent = nullptr;
  PropManager* mPropRow = nullptr;
  PropManager* mPropBomb = nullptr;
  engine::SceneObject* mGuidePointAnimation = nullptr;
  engine::SceneObject* mGuideRotateAnimation = nullptr;
  QuestBanner* mQuestBanner = nullptr;
  MaskManager* mMaskManager = nullptr;

  // --- state
  // The game in progress besides the board (whose truth is the board's model): the fields below
  // that name its members are that record's, so the screen, the tray, the prop buttons, the
  // saved game and the rules all read and write one place.
  // Shared with the tray and the prop buttons, which may outlive the screen at tear-down.
  std::shared_ptr<GameRecord> mRecordHolder = std::make_shared<GameRecord>();
  GameRecord& mRecord = *mRecordHolder;
  int& mTotalScore = mRecord.score;
  int& mCurrentScore = mRecord.shownScore;
  int mLastBestScore = 0;
  bool mArrivalLastBestScore = false;
  int& mEneryCount = mRecord.energy;
  bool isRotateEnable = false;
  bool& mGameOver = mRecord.gameOver;
  Define::PropType mCurrentPropType = Define::PropType::PropNone;
  bool isTutorial = false;
  engine::RoutineHandle mStarProgressRoutine;
  engine::Callback<> mGuideCallback;

 protected:
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ShowScore(int score);
  void ShowBestScore(int score);
  void ResetForNewGame();
  void StartFreshGame();
  void ResumeSavedGame();
  void RunLossPath();
  void EndOfMoveCheck(bool checkclear);
  void BuildTutorialBoard(const TutorialManager& tutorial);
  void NextBoard(bool anim, bool canNext, const engine::Callback<>& guideCallback);
  void EndTutorial(bool save);
  // The prop guide of the tutorial's third or fourth board; closing it brings what comes next.
  engine::Callback<> OpenPropGuide(bool isrow, bool more);
  void ShowQuestUnlocked(const std::optional<DataQuestItem>& unlocked);
  void PlayMark(engine::TweenAnimation* mark, double seconds);
  bool PropInputBlocked() const;
  void AimProp(Define::PropType type);
  PropManager* PropOf(Define::PropType type) const;
  void WatchVideoForProp(Define::PropType type, const char* paidEvent);
  void GainProp(Define::PropType type, engine::Vec3 originalPosition);
  void ClearEffects();

  engine::Routine CountUp(int toScore);
  engine::Routine MarkAnimation(engine::Ref<engine::TweenAnimation> mark, double seconds);
  engine::Routine AfterSeconds(double seconds, engine::Callback<> action);

  engine::RoutineHandle mLossRoutine;
  std::optional<engine::PlayerPrefs::Batch> mMoveCommit;
  int mMoveDepth = 0;
  bool mMoveOpen = false;
};

}  // namespace tess
