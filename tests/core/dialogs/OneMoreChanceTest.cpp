#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/Board.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "tests/core/dialogs/ContinueFixture.h"
#include "core/dialogs/UIOneMoreChance.h"

namespace tess::test {
namespace {

class OneMoreChanceTest : public ContinueTest {
 protected:
  // Opens the offer over a lost game of `score` points and runs frames until its count-down has
  // shown tick 0; answers the fixed-step count at that moment.
  int64_t OpenAndReachFirstTick(int score = 180) {
    game->mTotalScore = score;
    control->ShowOneMoreChance();
    offer = As<UIOneMoreChance>(control->uiOneMoreChance);
    EXPECT_NE(offer, nullptr);
    for (int i = 0; i < 120 && offer && offer->mRingImage->FillAmount() == 1.f; ++i) Frame();
    return e.GetClock().FixedStepCount();
  }
  // The tick the count-down stands at, from the fill of its ring.
  int Tick() const { return UIOneMoreChance::kTicks - 1 - static_cast<int>(Fill() * UIOneMoreChance::kTicks + 0.5f); }
  float Fill() const { return offer->mRingImage->FillAmount(); }
  std::string SecondsShown() const { return offer->mCountDownTime->text; }
  // The seconds the offer shows at tick i: 5 until tick 48, one less every 50 ticks, 0 at 249.
  static std::string SecondsAt(int tick) { return std::to_string(5 - (tick + 1) / 50); }

  UIOneMoreChance* offer = nullptr;
};

TEST_F(OneMoreChanceTest, OpeningShowsTheScoreAndAFullRingAndWaitsHalfASecond) {
  game->mTotalScore = 230;
  control->ShowOneMoreChance();
  offer = As<UIOneMoreChance>(control->uiOneMoreChance);
  ASSERT_NE(offer, nullptr);
  Frame();
  EXPECT_EQ(offer->mScore->text, "230");
  EXPECT_EQ(offer->mCountDownTime->text, "5");
  EXPECT_EQ(offer->mSeconds, 5);
  EXPECT_EQ(recorder->Only({"GameStatistics_ContinueScore_Current"}),
            (std::vector<EventRecorder::Event>{{"GameStatistics_ContinueScore_Current", "230"}}));
  // The panel's opening (0.2 s) and the half-second lead-in pass before the ring moves.
  Seconds(0.6);
  EXPECT_EQ(Fill(), 1.f);
  Seconds(0.2);
  EXPECT_LT(Fill(), 1.f);
}

TEST_F(OneMoreChanceTest, RingAndSecondsFollowTheFixedStepsUntilTheOfferCloses) {
  const int64_t start = OpenAndReachFirstTick();
  ASSERT_FLOAT_EQ(Fill(), 249.f / 250);
  ASSERT_EQ(SecondsShown(), "5");
  // Frames of 1/60 s hold zero, one or two fixed steps; every step is one tick.
  int lastTick = 0;
  while (lastTick < 249) {
    Frame();
    const int tick = static_cast<int>(e.GetClock().FixedStepCount() - start);
    if (tick > 249) break;
    ASSERT_FLOAT_EQ(Fill(), (249.f - tick) / 250) << "tick " << tick;
    ASSERT_EQ(SecondsShown(), SecondsAt(tick)) << "tick " << tick;
    lastTick = tick;
  }
  EXPECT_EQ(Fill(), 0.f);
  EXPECT_EQ(SecondsShown(), "0");
  EXPECT_EQ(offer->mSeconds, 0);
  // Tick 250 closes the offer (its closing animation, then the object goes).
  while (e.GetClock().FixedStepCount() - start < 250) Frame();
  EXPECT_FALSE(offer->mCountDownTimeRoutine.Running());
  Seconds(0.3);
  EXPECT_FALSE(control->uiOneMoreChance);
}

TEST_F(OneMoreChanceTest, SecondsFallOnTheLastTickOfEachSecond) {
  struct Case {
    int tick;
    const char* shown;
  };
  const Case cases[] = {{0, "5"}, {48, "5"}, {49, "4"}, {98, "4"}, {99, "3"}, {149, "2"}, {199, "1"}, {248, "1"}, {249, "0"}};
  const int64_t start = OpenAndReachFirstTick();
  for (const Case& c : cases) {
    while (e.GetClock().FixedStepCount() - start < c.tick) Frame();
    ASSERT_EQ(e.GetClock().FixedStepCount() - start, c.tick);
    EXPECT_EQ(SecondsShown(), c.shown) << "tick " << c.tick;
  }
}

TEST_F(OneMoreChanceTest, ADialogOverTheOfferHoldsTheCountDownUntilTheLastOneCloses) {
  const int64_t start = OpenAndReachFirstTick();
  while (e.GetClock().FixedStepCount() - start < 100) Frame();
  const int held = Tick();
  ASSERT_EQ(held, 100);

  VideoReady(false);
  offer->WatchVideo();  // no video: the unavailable tip opens over the offer
  ASSERT_TRUE(control->uiVideoUnavailable);
  EXPECT_TRUE(offer->mPauseCountDownTime);
  control->ShowVideoOpen();  // a second dialog over it
  ASSERT_TRUE(control->uiVideoOpen);
  Seconds(10);
  EXPECT_EQ(Tick(), held) << "the count-down moved under a dialog";
  EXPECT_TRUE(control->uiOneMoreChance);

  // The back key closes the topmost tip only; the other still holds the count-down.
  e.GetInput().InjectBackKey();
  Seconds(0.5);
  EXPECT_FALSE(control->uiVideoOpen);
  ASSERT_TRUE(control->uiVideoUnavailable);
  EXPECT_TRUE(offer->mPauseCountDownTime);
  EXPECT_EQ(Tick(), held);

  control->uiVideoUnavailable->Close(false);
  EXPECT_FALSE(offer->mPauseCountDownTime);
  // It goes on from the tick where it stood: the next one at once, then one per fixed step.
  Frame();
  EXPECT_EQ(Tick(), held + 1);
  const int64_t resumed = e.GetClock().FixedStepCount();
  while (e.GetClock().FixedStepCount() - resumed < 3) Frame();
  EXPECT_EQ(Tick(), held + 4);
}

TEST_F(OneMoreChanceTest, RunningOutEndsTheGameAndTheGameOverScreenFollows) {
  OpenAndReachFirstTick();
  // The loss as the game screen handles it: the saved game cleared, this game's continue taken.
  DataUser::Instance()->ClearData();
  ASSERT_TRUE(DataUser::Instance()->CanContinue());
  ASSERT_FALSE(DataUser::Instance()->GetDataUser().canContinue);
  Seconds(5.0 + 0.3);  // the 250 ticks, then the closing animation
  EXPECT_FALSE(control->uiOneMoreChance);
  EXPECT_TRUE(game->mGameOver);
  // RecoverContinue: the saved game was cleared, so the next game may be offered one again.
  EXPECT_TRUE(DataUser::Instance()->GetDataUser().canContinue);
  EXPECT_EQ(recorder->Only({"UserBehavior_ContinueGame"}),
            (std::vector<EventRecorder::Event>{{"UserBehavior_ContinueGame", "false"}}));
  EXPECT_FALSE(control->uiContinue);
  Seconds(2.1);
  EXPECT_TRUE(control->uiContinue) << "the game-over screen opens two seconds after the game ends";
}

TEST_F(OneMoreChanceTest, APaidVideoContinuesTheGameEvenWhileTheTipHoldsTheCountDown) {
  // A lost board whose fullest 4 x 4 area is the top-left one, with three squares elsewhere.
  Board::BoolGrid blocks(8, std::vector<bool>(8, false));
  Board::IntGrid types(8, std::vector<int>(8, 0));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) blocks[r][c] = true;
  blocks[7][5] = blocks[7][6] = blocks[7][7] = true;
  game->mBoard->StartNewGameFromData(blocks, types, Board::BoolGrid(8, std::vector<bool>(8, false)));
  OpenAndReachFirstTick();
  game->mGameOver = true;
  VideoReady(true);
  offer->WatchVideo();
  ASSERT_TRUE(control->uiVideoOpen) << "the video tip opens with the request";
  EXPECT_TRUE(offer->mPauseCountDownTime);
  offer->WatchVideo();  // a second tap while the tip is open starts nothing
  Seconds(8);           // longer than the whole count-down
  ASSERT_TRUE(control->uiOneMoreChance);

  ASSERT_TRUE(PayVideo());
  Seconds(0.5);
  EXPECT_FALSE(control->uiVideoOpen);
  EXPECT_FALSE(control->uiOneMoreChance);
  EXPECT_FALSE(game->mGameOver) << "the continue clears the game-over state";
  Seconds(Board::SHAKESECONDS + 0.5);
  Board::BoolGrid expected(8, std::vector<bool>(8, false));
  expected[7][5] = expected[7][6] = expected[7][7] = true;
  EXPECT_EQ(game->mBoard->GetBoardSave().blocks, expected) << "the fullest area is freed";
  Seconds(4);
  EXPECT_FALSE(game->mGameOver) << "the expiry must never run after a paid video";
  EXPECT_FALSE(control->uiContinue);
  // Each tap on the video button counts, also the one the open tip swallowed.
  EXPECT_EQ(recorder->Only({"UserBehavior_ContinueGame", "ADStatistics_ClickWatchAD"}),
            (std::vector<EventRecorder::Event>{{"UserBehavior_ContinueGame", "true"},
                                               {"ADStatistics_ClickWatchAD", "True"},
                                               {"UserBehavior_ContinueGame", "true"}}));
}

TEST_F(OneMoreChanceTest, AVideoPaidAfterTheOfferRanOutLeavesTheGameOver) {
  OpenAndReachFirstTick();
  VideoReady(true);
  offer->WatchVideo();
  control->uiVideoOpen->Close(false);  // the player closes the tip; the video has not paid
  Seconds(6);
  ASSERT_FALSE(control->uiOneMoreChance);
  ASSERT_TRUE(game->mGameOver);
  ASSERT_TRUE(PayVideo());
  Frame();
  EXPECT_TRUE(game->mGameOver);
}

TEST_F(OneMoreChanceTest, TheBackKeyDoesNothingOnTheOffer) {
  const int64_t start = OpenAndReachFirstTick();
  e.GetInput().InjectBackKey();
  Frames(3);
  EXPECT_TRUE(control->uiOneMoreChance);
  EXPECT_EQ(Tick(), e.GetClock().FixedStepCount() - start);
}

}  // namespace
}  // namespace tess::test
