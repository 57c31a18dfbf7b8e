#include <gtest/gtest.h>

#include <string>

#include "core/game/QuestBanner.h"
#include "data/player/DataQuest.h"
#include "engine/ui/Text.h"
#include "tests/core/dialogs/ContinueFixture.h"
#include "ui/framework/BlockQuest.h"

namespace tess::test {
namespace {

// The app's scene with a game under way; points are scored straight through the game screen, as
// the end of a move scores them, so the unlocks are the ones a move makes.
class QuestBannerTest : public ContinueTest {
 protected:
  QuestBanner* Banner() const { return game->mQuestBanner; }
  float Y() const { return Banner()->GetSceneObject()->AnchoredPosition().y; }
  std::string Goal() const { return Banner()->mPriceNameText->text; }
  void Score(int points) {
    game->BeginMove();
    game->UpdateState(points, true);
    game->EndMove();
  }
};

TEST_F(QuestBannerTest, AnUnlockSlidesTheBannerInHoldsItTwoSecondsAndSlidesItBack) {
  ASSERT_NE(Banner(), nullptr);
  EXPECT_FALSE(Banner()->GetSceneObject()->ActiveSelf()) << "nothing to announce yet";
  Score(499);
  EXPECT_FALSE(Banner()->GetSceneObject()->ActiveSelf()) << "499 of 500 unlocks nothing";
  Score(1);
  ASSERT_TRUE(Banner()->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(Goal(), "Get 500 scores");
  EXPECT_EQ(DataQuest::Instance()->GetQuestList()[0].mState, DataQuestItem::UNLOCKED) << "stored with the move";
  // The unlocked shape (one square) in squares of the banner's own.
  ASSERT_EQ(Banner()->mItemParent->ChildCount(), 1);
  EXPECT_EQ(Banner()->mItemParent->Child(0)->Name(), "Block-0-0");

  Seconds(0.5);
  EXPECT_FLOAT_EQ(Y(), QuestBanner::SHOWNY);
  Seconds(1.4);  // 1.9 s after the unlock
  EXPECT_FLOAT_EQ(Y(), QuestBanner::SHOWNY);
  Seconds(0.6);  // the hold ended at 2 s and the slide back takes 0.35 s
  EXPECT_FLOAT_EQ(Y(), QuestBanner::PARKEDY);
  EXPECT_FALSE(Banner()->Showing());
}

TEST_F(QuestBannerTest, ASecondUnlockWhileItShowsStartsTheSlideAndTheHoldOver) {
  Score(500);
  Seconds(1.5);
  Score(500);  // 1000 in all: the second score quest
  EXPECT_EQ(Goal(), "Get 1000 scores");
  EXPECT_EQ(Banner()->mItemParent->ChildCount(), 4) << "the first shape's squares are gone";
  EXPECT_LT(Y(), QuestBanner::PARKEDY + 1);
  Seconds(1.0);  // 2.5 s after the first unlock, 1 s after the second
  EXPECT_FLOAT_EQ(Y(), QuestBanner::SHOWNY) << "the first hold would have ended by now";
  Seconds(0.9);
  EXPECT_FLOAT_EQ(Y(), QuestBanner::SHOWNY);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(Y(), QuestBanner::PARKEDY);
}

}  // namespace
}  // namespace tess::test
