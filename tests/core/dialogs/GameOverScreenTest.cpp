/*
 * Drives the game-over screen over a game whose figures the test sets by hand. A test fills in the
 * score, best and tallies, opens the screen through the controller, and waits until its buttons
 * take clicks before it presses one. The checks then read the labels, the recorded analytics
 * events, the log and the count of interstitials. The figures must be set before the screen opens,
 * since opening is what reports them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/DataQuest.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "tests/core/dialogs/ContinueFixture.h"
#include "core/dialogs/UIContinue.h"

namespace tess::test {
namespace {

using Events = std::vector<EventRecorder::Event>;

class GameOverScreenTest : public ContinueTest {
 protected:
  // A finished game: its score, the stored best and the tallies the screen reports.
  void FinishedGame(int score, int best) {
    // The best is stored on its own and does not follow from the score, so a test can pair any two
    // values.
    DataUser::Instance()->SetBestScore(best);
    game->mTotalScore = score;
    BigData& big = DataQuest::Instance()->GetBigData();
    big.maxLevel = 7;
    big.collectrotate = 2;
    big.useRocket = 1;
    big.useBomb = 3;
    big.collectstar = 20;
    big.collectrocket = 4;
    big.collectbomb = 5;
  }
  // Closing the screen ends the dialog behind the raw pointer, so a test that retries must call
  // this again before it uses the screen.
  UIContinue* Open() {
    control->ShowContinue();
    screen = As<UIContinue>(control->uiContinue);
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  // Frames until the buttons take clicks (the opening animation, then the after-show hook).
  void UntilReady() {
    // At most 60 frames, one second. A failed assertion here leaves only this helper, not the
    // calling test.
    for (int i = 0; i < 60 && !screen->mDialogButtonClickReady; ++i) Frame();
    ASSERT_TRUE(screen->mDialogButtonClickReady);
  }
  engine::SceneObject* Root() const { return screen->GetSceneObject(); }

  UIContinue* screen = nullptr;
};

TEST_F(GameOverScreenTest, RollStepIsAHundredthOfTheTotalRoundedUp) {
  struct Case {
    int total, steps, shown;
  };
  // The step is the total divided by 100, rounded up, and the shown value is capped at the total.
  // For 250 the step is 3: 83 steps give 249, and 84 would give 252 but show 250. For 12345 the
  // step is 124, so 99 steps give 12276.
  const Case cases[] = {{0, 1, 0},     {1, 1, 1},     {99, 1, 1},     {100, 1, 1},    {101, 1, 2},
                        {250, 1, 3},   {250, 83, 249}, {250, 84, 250}, {250, 500, 250}, {12345, 1, 124},
                        {12345, 99, 12276}, {12345, 100, 12345}};
  for (const Case& c : cases)
    EXPECT_EQ(UIContinue::RollValue(c.total, c.steps), c.shown) << "total " << c.total << ", step " << c.steps;
}

TEST_F(GameOverScreenTest, TheScoreRollsUpOneStepEveryHundredthOfASecond) {
  FinishedGame(250, 400);
  Open();
  Frame();
  EXPECT_EQ(screen->mScore->text, "0");
  EXPECT_EQ(screen->mBestScore->text, "400");
  UntilReady();
  // 1/60-s frames: the 0.01-s wait is over at every frame, so the roll adds 3 a frame.
  std::vector<int> shown;
  // Only changes are recorded, and the zeros before the roll starts are skipped. The 120 frames
  // outlast the 84 the roll needs, so a value that moved past the total would be recorded too.
  for (int i = 0; i < 120; ++i) {
    Frame();
    const int value = std::stoi(screen->mScore->text);
    if (shown.empty() ? value != 0 : value != shown.back()) shown.push_back(value);
  }
  // Steps of 3 give 83 values up to 249, and the capped last one makes 84. The assertion also
  // guards the back() call below against an empty list.
  ASSERT_EQ(shown.size(), 84u);
  for (size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i], static_cast<int>(3 * (i + 1)));
  EXPECT_EQ(shown.back(), 250);
}

TEST_F(GameOverScreenTest, AScoreOfZeroRollsToZeroAndStops) {
  FinishedGame(0, 400);
  Open();
  UntilReady();
  Frames(5);
  EXPECT_EQ(screen->mScore->text, "0");
}

TEST_F(GameOverScreenTest, OpeningReportsTheGamesFiguresAndLogsThem) {
  engine::LogCapture log;
  // A third game keeps the first-game event out; its name starts with GameStatistics_, so the
  // filter below would let it through.
  PlayTimes(3);
  FinishedGame(180, 420);
  Open();
  Frame();
  // The vectors are compared element by element, so the order of the events is checked along with
  // their values.
  const Events expected = {{"GameStatistics_FailScore_Current", "180"}, {"GameStatistics_FailScore_Best", "420"},
                           {"GameStatistics_FailLevel_Best", "7"},      {"UserBehavior_UseRotation", "2"},
                           {"UserBehavior_UseRocket", "1"},            {"UserBehavior_UseBomb", "3"},
                           {"UserBehavior_GetRotation", "3"},          {"UserBehavior_GetRocket", "4"},
                           {"UserBehavior_GetBomb", "5"}};
  EXPECT_EQ(recorder->Only({"GameStatistics_", "UserBehavior_"}), expected);
  EXPECT_TRUE(log.Contains("currentScore180bestScore = 420MaxLevel = 7"));
  EXPECT_TRUE(log.Contains("useRotate = 2 useBomb = 3 useRocket = 1"));
  EXPECT_TRUE(log.Contains("GetRotate = 3 GetBomb = 5 GetRocket = 4"));
}

TEST_F(GameOverScreenTest, TheFirstFailScoreGoesOutOnlyForThePlayersFirstGame) {
  struct Case {
    int playTimes;
    bool sent;
  };
  // The play count can only grow, so the first-game case has to come first.
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    PlayTimes(c.playTimes);
    FinishedGame(60, 90);
    // The recorder keeps events from the earlier round, which would otherwise turn up in the
    // second case.
    recorder->events.clear();
    Open();
    Frame();
    const Events first = recorder->Only({"GameStatistics_FailScore_First"});
    // The event carries the stored best, 90, not this game's score of 60.
    EXPECT_EQ(first, (c.sent ? Events{{"GameStatistics_FailScore_First", "90"}} : Events{}))
        << "playTimes " << c.playTimes;
    UntilReady();
    screen->Retry();
    Seconds(0.5);
  }
}

TEST_F(GameOverScreenTest, RetryShowsAnInterstitialThenStartsAFreshGameOnce) {
  FinishedGame(300, 300);
  // Set by hand so that the check for a fresh game at the end sees the flag change.
  game->mGameOver = true;
  Open();
  Frame();
  ASSERT_FALSE(screen->mDialogButtonClickReady);
  // Loaded before the first click, so an interstitial could show if the early click were taken.
  ASSERT_TRUE(testing::LoadAdsNow(e));
  Click(Root(), "Retry");  // before the screen has finished showing: ignored
  UntilReady();
  EXPECT_EQ(testing::InterstitialsShown(e), 0);
  bool ranFirst = false;
  // The callback reads the count as it runs: zero means no interstitial had been shown by then.
  screen->afterCloseCallback = [&] { ranFirst = testing::InterstitialsShown(e) == 0; };
  ASSERT_TRUE(Click(Root(), "Retry"));
  // The flag drops with the first click, which is why the second one has no effect and the count
  // below stays at 1.
  EXPECT_FALSE(screen->mDialogButtonClickReady);
  Click(Root(), "Retry");  // the second click while the screen closes
  Seconds(0.5);
  EXPECT_FALSE(control->uiContinue);
  EXPECT_TRUE(ranFirst) << "an after-close action set before Retry runs before the interstitial";
  Seconds(3.5);  // the configuration's random show delay (up to 2 s) and the ad-break notice (1 s)
  EXPECT_EQ(testing::InterstitialsShown(e), 1);
  EXPECT_FALSE(game->mGameOver) << "a fresh game is running";
  EXPECT_EQ(game->mTotalScore, 0);
  EXPECT_TRUE(DataUser::Instance()->GetDataUser().canContinue);
}

TEST_F(GameOverScreenTest, TheNewBestSealShowsForTwoSecondsWhenTheGameReachedTheBest) {
  struct Case {
    bool reached;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    FinishedGame(500, 500);
    // Score and best are equal in both cases, so this flag alone decides whether the seal appears.
    // It must be set before the screen opens.
    game->mArrivalLastBestScore = c.reached;
    Open();
    Frame();
    engine::SceneObject* seal = screen->mNewBestObject.Get();
    EXPECT_FALSE(seal->ActiveSelf());
    UntilReady();
    Frame();
    EXPECT_EQ(seal->ActiveSelf(), c.reached);
    if (c.reached) {
      // After 1.5 s the seal is still at full size. Another 0.7 s makes 2.2 s, which covers the
      // two seconds and the shrinking. The scale is checked because that is what the animation
      // changes.
      Seconds(1.5);
      EXPECT_FLOAT_EQ(seal->LocalScale().x, 1.f);
      Seconds(0.7);
      EXPECT_FLOAT_EQ(seal->LocalScale().x, 0.f) << "the seal shrinks away after two seconds";
    }
    screen->Retry();
    Seconds(0.5);
  }
}

TEST_F(GameOverScreenTest, FreeVideoPlaysAVideoWhenOneIsReadyAndSaysSoWhenNot) {
  FinishedGame(120, 300);
  Open();
  UntilReady();
  // The case without a video must come first, since nothing is loaded until VideoReady(true) asks
  // for it.
  VideoReady(false);
  ASSERT_TRUE(Click(Root(), "FreeVideo"));
  EXPECT_TRUE(control->uiVideoUnavailable);
  EXPECT_EQ(recorder->Only({"ADStatistics_ClickWatchAD"}), (Events{{"ADStatistics_ClickWatchAD", "False"}}));
  control->uiVideoUnavailable->Close(false);
  Frame();

  VideoReady(true);
  // Without this the "False" event from the first click would still be in the list.
  recorder->events.clear();
  ASSERT_TRUE(Click(Root(), "FreeVideo"));
  EXPECT_TRUE(control->uiVideoOpen);
  EXPECT_EQ(recorder->Only({"ADStatistics_ClickWatchAD"}), (Events{{"ADStatistics_ClickWatchAD", "True"}}));
}

TEST_F(GameOverScreenTest, TheBackKeyDoesNothingOnTheScreen) {
  FinishedGame(120, 300);
  Open();
  UntilReady();
  e.GetInput().InjectBackKey();
  // Half a second is enough for a closing screen to disappear, so a back key that did close it
  // would be noticed.
  Seconds(0.5);
  EXPECT_TRUE(control->uiContinue);
}

}  // namespace
}  // namespace tess::test
