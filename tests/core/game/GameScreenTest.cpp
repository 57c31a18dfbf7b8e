// The game screen through its template: opening, score and marks, star energy, the end-of-move
// check with its loss paths, continue, retry, resume, pause and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/DataStatistics.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/core/game/ScreenRig.h"

namespace tess {
namespace {

using testing::ScreenTest;
using GameScreenTest = ScreenTest;

// Isolated free cells: only a single square fits, and no line is full.
const std::initializer_list<std::string_view> kCheckerboard = {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                                                               "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"};

// Returns a reference into the singleton's record, so each check reads the values as they stand at
// that moment rather than a copy made earlier.
DataUserSave& Saved() { return DataUser::Instance()->GetDataUser(); }

// Lists the shapes in tray order. Comparing shapes rather than pointers lets a tray be matched
// with the one rebuilt after a relaunch, whose pieces are new objects.
std::vector<int> TrayShapes(const Player& p) {
  std::vector<int> out;
  for (const BlockContainer* c : p.GetBlockContainerList()) out.push_back(c->containerType);
  return out;
}

// With no stored best, mArrivalLastBestScore starts out true, as if the mark had already been
// shown. The 150 points therefore roll up past the old best of zero without a sound.
TEST_F(GameScreenTest, OpeningStartsAFreshGameWithADealAndNoNewBestMarkInAFirstGame) {
  UIGame* game = rig->game;
  EXPECT_TRUE(game->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(game->isTutorial) << "the rig plays the first game after the tutorial";
  EXPECT_EQ(DataStatistics::Instance()->playTimes(), 1);
  EXPECT_EQ(rig->player->GetBlockContainerList().size(), 3u);
  EXPECT_EQ(rig->board->allBoardCellList[7][7]->GetSceneObject()->Name(), "Block-7-7");
  EXPECT_TRUE(game->mArrivalLastBestScore) << "no stored best: no new-best mark in a first game";
  EXPECT_EQ(game->mScore->text, "0");
  EXPECT_EQ(game->mCanRotateCount->text, "0/10");
  EXPECT_FALSE(game->mRotateButton->ActiveSelf());
  EXPECT_EQ(game->mPropRow->mAvailableCount->text, "0/2");
  EXPECT_EQ(rig->Sounds("PlayStart"), 1);
  game->UpdateState(150, true);
  rig->e.StepSeconds(1.2);
  EXPECT_EQ(rig->Sounds("PlayNewBest"), 0);
}

TEST_F(GameScreenTest, TheCounterRollsUpInFiftyTicksAndMarksTheNewBestOnceWhenItPassesTheOldOne) {
  // The best has to be stored before the retry, because starting the game copies it into
  // mLastBestScore. That copy stays at 50 when the stored best rises to 100, which gives the
  // rolling counter something to pass.
  DataUser::Instance()->SetBestScore(50);
  UIGame* game = rig->game;
  game->GameRetry();
  EXPECT_EQ(game->mLastBestScore, 50);
  EXPECT_EQ(game->mBestScore->text, "50");
  EXPECT_FALSE(game->mArrivalLastBestScore);
  game->UpdateState(100, true);
  EXPECT_EQ(game->mTotalScore, 100);
  EXPECT_EQ(DataUser::Instance()->GetBestScore(), 100) << "the best is raised at once";
  // After 0.4 s, or 24 frames, about 12 ticks of two points have run, so the counter is near 24.
  // It passes 50 after about 25 ticks, roughly 0.85 s, which falls inside the next step.
  rig->e.StepSeconds(0.4);
  EXPECT_GT(game->mCurrentScore, 0);
  EXPECT_LT(game->mCurrentScore, 50);
  EXPECT_EQ(rig->Sounds("PlayNewBest"), 0);
  rig->e.StepSeconds(0.6);
  EXPECT_EQ(rig->Sounds("PlayNewBest"), 1);
  EXPECT_TRUE(game->mNewBestAnimation->GetSceneObject()->ActiveSelf());
  // 50 ticks of 0.02 s; at 60 frames a second each tick waits two frames.
  rig->e.StepSeconds(0.8);
  EXPECT_EQ(game->mCurrentScore, 100);
  EXPECT_EQ(game->mScore->text, "100");
  EXPECT_EQ(rig->Sounds("PlayNewBest"), 1);
  game->UpdateState(10, true);
  rig->e.StepSeconds(0.5);
  EXPECT_EQ(game->mCurrentScore, 110);
  EXPECT_EQ(rig->Sounds("PlayNewBest"), 1);
  // The flag alone makes UpdateState ignore points, so the total stays at 110 and does not become
  // 120.
  game->mGameOver = true;
  game->UpdateState(10, true);
  EXPECT_EQ(game->mTotalScore, 110) << "no score after the loss";
}

// One row of the energy table. The counter shows whole rotations, the energy divided by six and
// rounded down: 5 gives 0, 6 gives 1, and the cap of 60 gives 10.
struct EnergyCase {
  const char* name;
  int energy;
  int stars;     // collected, one by one
  bool rotate;   // then the rotate button is pressed
  int energyAfter;
  const char* counter;
  bool buttonShown;
};

TEST_F(GameScreenTest, StarsFillTheEnergyAndSixOfThemPayOneRotation) {
  const EnergyCase cases[] = {
      {"the 61st star is not kept", 59, 2, false, 60, "10/10", true},
      {"six stars show the button", 0, 6, false, 6, "1/10", true},
      {"five do not", 0, 5, false, 5, "0/10", false},
      {"a rotation paid with 8 leaves 2", 8, 0, true, 2, "0/10", false},
  };
  UIGame* game = rig->game;
  for (const EnergyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start outside rotation mode, since a rotation pressed during it is not
    // charged. The energy is then written directly, so the control has to be refreshed by hand
    // before its text is read.
    game->HideRotateConfirm();
    game->mEneryCount = c.energy;
    game->UpdateStarRotateState();
    const std::string shownBefore = game->mCanRotateCount->text;
    const int landedBefore = rig->Sounds("PlayGetStar");
    for (int i = 0; i < c.stars; ++i) game->AnimationGainStar(rig->board->GetPosition(2, 5), true, false);
    if (c.stars > 0) {
      // The energy is the record's at once; the control shows it when the stars land (a flight
      // takes 1.1 to 1.3 s after a delay of at most 0.1 s).
      EXPECT_EQ(game->mEneryCount, c.energyAfter);
      // 1.05 s is shorter than the shortest flight. The slowest star needs 0.1 + 1.3 = 1.4 s, and
      // the second step brings the time to 1.45 s, so all have landed by then.
      rig->e.StepSeconds(1.05);
      EXPECT_EQ(game->mCanRotateCount->text, shownBefore) << "no star has landed yet";
      EXPECT_EQ(rig->Sounds("PlayGetStar"), landedBefore);
      rig->e.StepSeconds(0.4);
      EXPECT_EQ(rig->Sounds("PlayGetStar"), landedBefore + c.stars) << "every star lands within 1.5 s";
    }
    if (c.rotate) {
      // Pressing rotate charges six energy and lets every piece in the tray turn. Closing the
      // confirmation ends the mode but gives nothing back, so 8 stays at 2.
      game->Rotate();
      EXPECT_TRUE(game->isRotateEnable);
      for (BlockContainer* piece : rig->player->GetBlockContainerList()) EXPECT_TRUE(piece->canRotate);
      game->HideRotateConfirm();
      EXPECT_FALSE(game->isRotateEnable);
    }
    EXPECT_EQ(game->mEneryCount, c.energyAfter);
    EXPECT_EQ(game->mCanRotateCount->text, c.counter);
    EXPECT_EQ(game->mRotateButton->ActiveSelf(), c.buttonShown);
  }
  // Nine energy is one full rotation and three of the six needed for another, so the ring is half
  // full.
  game->mEneryCount = 9;
  game->UpdateStarRotateState();
  EXPECT_FLOAT_EQ(game->mRotateImage->FillAmount(), 0.5f);
  game->Rotate();
  EXPECT_FLOAT_EQ(game->mRotateImage->FillAmount(), 0.5f) << "the ring waits for the next energy update";
  // Rotation mode is still on from the call above. If this press were charged too, the energy
  // would drop from 12 to 6.
  game->mEneryCount = 12;
  game->Rotate();
  EXPECT_EQ(game->mEneryCount, 12) << "no second payment while rotation mode lasts";
}

// The domino fills columns 2 and 3 of row 4 and leaves the board empty. The points arrive as three
// separate requests in a fixed order: 10 for the line, 2 for the squares, 200 for the empty board,
// 212 in all.
TEST_F(GameScreenTest, ClearingTheBoardAddsTheBonusAfterTheLineAndTheSquares) {
  rig->SetBoard({"", "", "", "", "##..####"});
  rig->SetTray({I(CT::T2_2), I(CT::T1_1)});
  testing::UIGameSpy* game = rig->spy;
  // Opening the screen may already have produced requests, so the list is emptied to hold this
  // move alone.
  game->requests.clear();
  rig->Drop(0, 4, 2);
  std::vector<int> points;
  for (const auto& r : game->requests)
    if (r.name == "UpdateState") points.push_back(r.value);
  EXPECT_EQ(points, (std::vector<int>{10, 2, 200}));
  EXPECT_EQ(game->mTotalScore, 212);
  EXPECT_EQ(rig->Sounds("PlayNewCheckPoint"), 1);
  EXPECT_TRUE(game->mClearAnimation->GetSceneObject()->ActiveSelf());
}

// A single drop has to store board, tray, star flags, energy, prop stocks and score together. The
// domino adds 2 to the 40 points, and that 42 is what both the save and the resumed screen must
// show.
TEST_F(GameScreenTest, EveryMoveIsSavedAsOnePointAndARelaunchResumesIt) {
  rig->SetBoard({"*", "", "", "##"});
  rig->SetTray({I(CT::T2_2), I(CT::T4_5), I(CT::T1_1)}, {false, true, false});
  UIGame* game = rig->game;
  game->mEneryCount = 7;
  game->mPropRow->Init(1, 2, Define::PropType::PropRow);
  game->mPropBomb->Init(2, 2, Define::PropType::PropBomb);
  // Total and counter are set to the same value, so no roll-up is pending from the points assigned
  // by hand.
  game->mTotalScore = game->mCurrentScore = 40;
  rig->Drop(0, 6, 0);
  const std::vector<std::string> board = rig->Rows();
  const std::vector<int> tray = TrayShapes(*rig->player);
  ASSERT_EQ(tray, (std::vector<int>{I(CT::T4_5), I(CT::T1_1)}));
  EXPECT_FALSE(Saved().dataEmpty);
  EXPECT_EQ(Saved().currentScore, 42);
  EXPECT_EQ(Saved().currentblockfloor, 1);

  Relaunch();
  // The pointer is fetched from the rig again, because the relaunch leaves a new game screen
  // behind.
  game = rig->game;
  EXPECT_EQ(rig->Rows(), board);
  EXPECT_EQ(rig->board->allBoardCellList[0][0]->mColorIndex, 7);
  EXPECT_EQ(TrayShapes(*rig->player), tray);
  EXPECT_TRUE(rig->player->GetBlockContainerList()[0]->mHasStar) << "its saved star flag comes back";
  EXPECT_EQ(rig->player->mCurrentBlockFloor, 1);
  EXPECT_EQ(game->mTotalScore, 42);
  EXPECT_EQ(game->mScore->text, "42");
  EXPECT_EQ(game->mEneryCount, 7);
  // Seven energy is one rotation with one left over, hence 1/10 on the control.
  EXPECT_EQ(game->mCanRotateCount->text, "1/10");
  EXPECT_EQ(game->mPropRow->mEneryCount, 1);
  EXPECT_EQ(game->mPropBomb->mEneryCount, 2);
  EXPECT_TRUE(game->mArrivalLastBestScore) << "the saved score is the best: no new-best mark";
}

TEST_F(GameScreenTest, ASavedGameWhoseTrayCameBackEmptyIsResumedWithANewDeal) {
  rig->SetBoard({"##"});
  rig->SetTray({I(CT::T2_2), I(CT::T2_2)});
  rig->game->mTotalScore = rig->game->mCurrentScore = 70;
  rig->Drop(0, 5, 0);
  // Overwrites the tray that the drop has just saved with entries of -1, which give no piece.
  // Resuming then finds nothing to play, and it must deal three new pieces instead of treating the
  // empty tray as a loss.
  DataUser::Instance()->SetContainerList({-1, -1}, {false, false}, 4);
  engine::LogCapture log;
  Relaunch();
  EXPECT_FALSE(rig->game->mGameOver);
  EXPECT_EQ(rig->player->GetBlockContainerList().size(), 3u);
  EXPECT_EQ(rig->Rows()[0], "##......");
  EXPECT_EQ(rig->Rows()[5], "##......");
  // Board and score survive the new deal: the 70 points set above and 2 for the dropped domino.
  EXPECT_EQ(rig->game->mTotalScore, 72);
  EXPECT_FALSE(Saved().dataEmpty);
}

struct LossCase {
  const char* name;
  int scoreBefore;  // the counter at the loss; the drop adds one square to the score only then
  bool videoReady;
  bool continueUsed;
  bool offer;
};

// The offer needs all three: a loaded video, an unused continue and at least 100 on the rolling
// counter. The 99 case reaches a total of 100 with the drop, but the counter has not moved yet at
// the loss, so no offer is made.
TEST_F(GameScreenTest, ALossOffersTheContinueOneSecondLaterOrEndsTheGameWithItsScreenTwoSecondsLater) {
  const LossCase cases[] = {
      {"100 on the counter with a video", 100, true, false, true},
      {"99 on the counter with a video, 100 in the score", 99, true, false, false},
      {"100 on the counter without a video", 100, false, false, false},
      {"100 on the counter with a video, continue already used", 100, true, true, false},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.name);
    rig = std::make_unique<testing::ScreenRig>(testing::ScreenRig::DataDir());
    if (c.videoReady) {
      ASSERT_TRUE(testing::LoadVideoNow(rig->e));
    }
    // This call takes the game's one continue, although it reads like a question; the loss then
    // finds it used.
    if (c.continueUsed) DataUser::Instance()->CanContinue();
    rig->SetBoard(kCheckerboard);
    rig->SetTray({I(CT::T1_1), I(CT::T2_2)});
    UIGame* game = rig->game;
    game->mTotalScore = game->mCurrentScore = c.scoreBefore;
    // The single square goes to (0, 1) and completes no line. No two free cells of the
    // checkerboard touch along an edge, so the domino left in the tray has no place and the game
    // is lost.
    rig->Drop(0, 0, 1);
    EXPECT_TRUE(game->mGameOver);
    EXPECT_TRUE(Saved().dataEmpty) << "a lost game is no longer saved";
    EXPECT_TRUE(game->mRotateMask->ActiveSelf());
    // The steps bracket both delays. The offer is checked at 0.9 s and 1.1 s around one second,
    // the final screen at 1.9 s and 2.1 s around two.
    rig->e.StepSeconds(0.9);
    EXPECT_FALSE(rig->Open(rig->control->uiOneMoreChance));
    rig->e.StepSeconds(0.2);
    EXPECT_EQ(rig->Open(rig->control->uiOneMoreChance), c.offer);
    if (c.offer) {
      EXPECT_EQ(rig->Sounds("PlayGameLose"), 0);
      EXPECT_FALSE(Saved().canContinue) << "the one continue of this game is taken";
      continue;
    }
    EXPECT_EQ(rig->Sounds("PlayGameLose"), 1);
    // Once the game has ended, the continue is available for the next one, even in the case that
    // used it up beforehand.
    EXPECT_TRUE(Saved().canContinue);
    rig->e.StepSeconds(0.8);
    EXPECT_FALSE(rig->Open(rig->control->uiContinue));
    rig->e.StepSeconds(0.2);
    EXPECT_TRUE(rig->Open(rig->control->uiContinue));
    rig->e.StepSeconds(0.4);
    EXPECT_TRUE(rig->board->allBoardCellList[0][0]->mGrayAnimation->GetSceneObject()->ActiveSelf());
  }
}

// The domino fits nowhere, yet a bomb in stock can still make room, so the game is kept and saved
// with that stock. The empty row prop gets no tip.
TEST_F(GameScreenTest, NoMoveLeftWithABombInStockKeepsTheGameAliveAndShowsOnlyItsTip) {
  rig->SetBoard(kCheckerboard);
  rig->SetTray({I(CT::T2_2)});
  UIGame* game = rig->game;
  game->mPropBomb->Init(1, 2, Define::PropType::PropBomb);
  game->CheckPlaceHintOrOver(true);
  EXPECT_FALSE(game->mGameOver);
  EXPECT_TRUE(game->mPropBomb->mTipParticle->ActiveSelf());
  EXPECT_FALSE(game->mPropRow->mTipParticle->ActiveSelf());
  EXPECT_FALSE(Saved().dataEmpty);
  EXPECT_EQ(Saved().propBombCount, 1);
  // 2.5 s is longer than the two seconds after which a lost game would open its final screen.
  rig->e.StepSeconds(2.5);
  EXPECT_FALSE(rig->control->uiContinue);
}

TEST_F(GameScreenTest, AContinueFreesTheFullestAreaAndSavesTheGameAgain) {
  ASSERT_TRUE(testing::LoadVideoNow(rig->e));
  rig->SetBoard(kCheckerboard);
  rig->SetTray({I(CT::T1_1), I(CT::T2_2)});
  UIGame* game = rig->game;
  game->mTotalScore = game->mCurrentScore = 120;
  rig->Drop(0, 0, 1);
  ASSERT_TRUE(game->mGameOver);
  // Calls the continue directly, before the offer would open at one second, so the test covers
  // what the continue does and not the dialog.
  game->GameContinue();
  EXPECT_FALSE(game->mGameOver);
  // Each 4 x 4 window of the checkerboard holds 8 squares. The drop on (0, 1) raises the two
  // windows containing it, from columns 0 and 1 of the top row, to 9, and the first of them is
  // taken.
  EXPECT_EQ(rig->Rows()[0].substr(0, 4), "....") << "the fullest 4 x 4 area is the top-left one";
  // The loss emptied the save, and it stays empty while the shake runs. Only the check that
  // follows the shake, about 1.25 s later, writes it again.
  EXPECT_TRUE(Saved().dataEmpty);
  rig->e.StepSeconds(1.3);
  EXPECT_FALSE(Saved().dataEmpty) << "the check after the shake saves the game again";
  EXPECT_FALSE(game->mGameOver);
  EXPECT_EQ(Saved().currentScore, 121);
}

// The retry comes straight after the loss, while its delayed sound, screen and grey-out are still
// to come. All of them must be dropped, or they would act on the new game.
TEST_F(GameScreenTest, RetryStartsAFreshGameAndForgetsThePendingGameOverScreen) {
  rig->SetBoard(kCheckerboard);
  rig->SetTray({I(CT::T1_1), I(CT::T2_2)});
  UIGame* game = rig->game;
  game->mEneryCount = 3;
  game->mTotalScore = game->mCurrentScore = 30;
  rig->Drop(0, 0, 1);
  ASSERT_TRUE(game->mGameOver);
  ASSERT_TRUE(game->mRotateMask->ActiveSelf());
  game->GameRetry();
  EXPECT_FALSE(game->mGameOver);
  EXPECT_FALSE(game->mRotateMask->ActiveSelf()) << "the new game does not show the lost one's grey rotate control";
  EXPECT_EQ(game->mTotalScore, 0);
  EXPECT_EQ(game->mEneryCount, 0);
  EXPECT_EQ(game->mScore->text, "0");
  // The lost game ended with 30 + 1 = 31 points, which the new one has to beat.
  EXPECT_EQ(game->mLastBestScore, 31);
  for (const std::string& row : rig->Rows()) EXPECT_EQ(row, "........");
  EXPECT_EQ(rig->player->GetBlockContainerList().size(), 3u);
  // A fresh game is not saved by starting it, so the record remains empty until something is
  // played.
  EXPECT_TRUE(Saved().dataEmpty);
  EXPECT_TRUE(Saved().canContinue);
  rig->e.StepSeconds(2.5);
  EXPECT_FALSE(rig->control->uiContinue) << "the lost game's screen does not open over the new one";
  // The old grey-out is gone with the old board.
  EXPECT_FALSE(rig->board->allBoardCellList[0][0]->mGrayAnimation->GetSceneObject()->ActiveSelf());
}

TEST_F(GameScreenTest, TheBackKeyOpensThePauseOnlyWhenNothingFloatsOverTheScreen) {
  UIGame* game = rig->game;
  // The key is only queued here; the screen reacts when the next frame runs.
  rig->e.GetInput().InjectBackKey();
  rig->e.Frame(testing::ScreenRig::kDt);
  ASSERT_TRUE(rig->Open(rig->control->uiPause));
  EXPECT_TRUE(game->GetPauseState());
  // The pause dialog takes this one and closes; the screen does not open a second pause.
  rig->e.GetInput().InjectBackKey();
  rig->e.StepFrames(2);
  EXPECT_FALSE(rig->control->uiPause);
  EXPECT_FALSE(game->GetPauseState());
  // Setting the flag directly is enough to block the pause, with no loss played out and no dialog
  // open.
  game->mGameOver = true;
  rig->e.GetInput().InjectBackKey();
  rig->e.StepFrames(2);
  EXPECT_FALSE(rig->control->uiPause) << "no pause once the game is lost";
}

}  // namespace
}  // namespace tess
