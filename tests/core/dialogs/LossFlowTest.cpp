#include <gtest/gtest.h>

#include <vector>

#include "core/game/Board.h"
#include "data/player/DataUser.h"
#include "tests/core/dialogs/ContinueFixture.h"
#include "core/dialogs/UIContinue.h"
#include "core/dialogs/UIOneMoreChance.h"

namespace tess::test {
namespace {

// A whole lost game as the player meets it: the game screen's end-of-move check finds no move,
// the offer opens a second later, runs out, the game-over screen follows, and Retry deals afresh.
class LossFlowTest : public ContinueTest {
 protected:
  void LoseWith(int score) {
    Board::BoolGrid full(8, std::vector<bool>(8, true));
    game->mBoard->StartNewGameFromData(full, Board::IntGrid(8, std::vector<int>(8, 1)),
                                       Board::BoolGrid(8, std::vector<bool>(8, false)));
    game->mTotalScore = game->mCurrentScore = score;
    game->CheckPlaceHintOrOver(true);
  }

  // A loss at 150 with a video ready, its offer taken and the video paid.
  void ContinueALossAt150() {
    VideoReady(true);
    LoseWith(150);
    Seconds(1.1);
    auto* offer = As<UIOneMoreChance>(control->uiOneMoreChance);
    ASSERT_NE(offer, nullptr);
    Seconds(0.3);
    offer->WatchVideo();
    ASSERT_TRUE(PayVideo());
  }
};

TEST_F(LossFlowTest, OfferRunsOutThenGameOverScreenThenRetryDealsAFreshGame) {
  VideoReady(true);
  LoseWith(150);
  ASSERT_TRUE(game->mGameOver);
  Seconds(0.9);
  EXPECT_FALSE(control->uiOneMoreChance);
  Seconds(0.2);
  ASSERT_TRUE(control->uiOneMoreChance) << "the offer opens a second after the loss";
  Seconds(0.2 + 0.5 + 5.0 + 0.3);  // its opening, the lead-in, the count-down, its closing
  EXPECT_FALSE(control->uiOneMoreChance);
  Seconds(2.1);
  auto* screen = As<UIContinue>(control->uiContinue);
  ASSERT_NE(screen, nullptr) << "the game-over screen follows two seconds after the game ended";
  Seconds(2);
  EXPECT_EQ(screen->mScore->text, "150");
  ASSERT_TRUE(Click(screen->GetSceneObject(), "Retry"));
  Seconds(0.5);
  EXPECT_FALSE(control->uiContinue);
  EXPECT_FALSE(game->mGameOver);
  EXPECT_EQ(game->mTotalScore, 0);
  EXPECT_TRUE(DataUser::Instance()->GetDataUser().canContinue) << "the next game may be offered a continue";
}

TEST_F(LossFlowTest, AContinuedGameLostAgainGoesStraightToTheGameOverScreen) {
  ASSERT_NO_FATAL_FAILURE(ContinueALossAt150());
  Seconds(Board::SHAKESECONDS + 0.5);
  ASSERT_FALSE(game->mGameOver);

  LoseWith(160);
  Seconds(1.5);
  EXPECT_FALSE(control->uiOneMoreChance) << "one continue per game";
  Seconds(1);
  EXPECT_TRUE(control->uiContinue);
}

// The freed area shakes for a moment after the payment, and the tray already takes moves: a
// move that loses the game again in that moment ends it once. The shake's own end-of-move check
// must not lose it a second time (the continue flag flips back and a second offer would open).
TEST_F(LossFlowTest, AContinuedGameLostAgainWhileItsBoardStillShakesEndsOnce) {
  ASSERT_NO_FATAL_FAILURE(ContinueALossAt150());
  ASSERT_FALSE(game->mGameOver) << "the payment continued the game";

  LoseWith(160);
  ASSERT_TRUE(game->mGameOver);
  Seconds(Board::SHAKESECONDS + 1.5);
  EXPECT_TRUE(game->mGameOver);
  EXPECT_FALSE(control->uiOneMoreChance) << "one continue per game";
  EXPECT_TRUE(control->uiContinue) << "the game-over screen follows the second loss";
  EXPECT_EQ(recorder->Only({"GameStatistics_ContinueScore_Current", "UserBehavior_ContinueGame"}),
            (std::vector<EventRecorder::Event>{{"GameStatistics_ContinueScore_Current", "150"},
                                               {"UserBehavior_ContinueGame", "true"}}));
}

}  // namespace
}  // namespace tess::test
