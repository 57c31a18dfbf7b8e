/*
 * Drives the pause dialog and the how-to-play guide through the whole app scene that the fixture
 * starts, with taps, back-key presses and drags in place of direct calls where the input path
 * matters. A test opens a dialog through the controller, lets simulated time run until it has
 * settled, acts on it and then reads the results from the controller's handles, the game screen,
 * the stored settings, the recorded events or the log. An empty handle after the wait is how a
 * closed dialog shows itself. The waits are part of each check, since opening and closing take
 * several frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/DataQuest.h"
#include "data/player/DataSetting.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/core/dialogs/ContinueFixture.h"
#include "core/dialogs/UIPause.h"
#include "core/dialogs/UITipGuide.h"

namespace tess::test {
namespace {

using Events = std::vector<EventRecorder::Event>;

class PauseDialogTest : public ContinueTest {
 protected:
  // A failed cast is reported with EXPECT because ASSERT returns without a value and so cannot be
  // used in a method that returns a pointer. The test therefore runs on after a null.
  UIPause* Open() {
    control->ShowPause();
    pause = As<UIPause>(control->uiPause);
    EXPECT_NE(pause, nullptr);
    Seconds(0.3);  // opened, its start and its after-show hook have run
    return pause;
  }
  engine::SceneObject* Root() const { return pause->GetSceneObject(); }

  // Set only by Open(), so Root() and the switches need an Open() first. Each reopening replaces
  // the pointer, which is why the loops call Open() on every pass.
  UIPause* pause = nullptr;
};

TEST_F(PauseDialogTest, TheBackKeyClosesItAndTheGameGoesOn) {
  Open();
  ASSERT_TRUE(game->GetPauseState()) << "the game screen counts as paused under the dialog";
  // The key goes in through the input system rather than a direct Close(), so the test also covers
  // the way the press reaches the topmost dialog.
  e.GetInput().InjectBackKey();
  Seconds(0.3);
  EXPECT_FALSE(control->uiPause);
  EXPECT_FALSE(game->GetPauseState());
  EXPECT_FALSE(game->mGameOver);
  // The next press opens a new one.
  control->ShowPause();
  EXPECT_TRUE(control->uiPause);
}

TEST_F(PauseDialogTest, ResumeAndTheCloseButtonCloseIt) {
  for (const char* button : {"Resume", "CloseButton"}) {
    Open();
    ASSERT_TRUE(Click(Root(), button)) << button;
    Seconds(0.3);
    EXPECT_FALSE(control->uiPause) << button;
    EXPECT_FALSE(game->GetPauseState()) << button;
  }
}

TEST_F(PauseDialogTest, RetryReportsGoodGamesAndTheFirstGameThenStartsAFreshOne) {
  struct Case {
    int score;
    int playTimes;
    bool figures;  // the nine game events and the three log lines
    bool first;
  };
  // Every retry starts a game, and every game start counts: the first case is the first game.
  const Case cases[] = {{49, 1, false, true}, {50, 2, true, false}, {49, 3, false, false}, {320, 4, true, false}};
  // The scores 49 and 50 sit on either side of the limit for reporting a good game. The third case
  // repeats 49 on a later game, to show that the single first-game event depends on the play count
  // and not on a low score.
  for (const Case& c : cases) {
    PlayTimes(c.playTimes);
    ASSERT_EQ(DataStatistics::Instance()->playTimes(), c.playTimes);
    // The best score is put above every case's score (320 is the highest), so the figures 400 in
    // the log line and in the first-game event are the same on each pass.
    DataUser::Instance()->SetBestScore(400);
    DataQuest::Instance()->GetBigData().collectstar = 13;
    game->mTotalScore = c.score;
    ASSERT_TRUE(testing::LoadAdsNow(e));
    // The count of shown ads runs on across the passes, so each pass compares against its own
    // starting value.
    const int shownBefore = testing::InterstitialsShown(e);
    Open();
    // Cleared after the dialog has opened, so that only what the Retry tap itself reports is
    // counted.
    recorder->events.clear();
    engine::LogCapture log;
    ASSERT_TRUE(Click(Root(), "Retry"));
    // The result of this tap is left unchecked on purpose: whether or not it lands, the event
    // count below must stay the same.
    Click(Root(), "Retry");  // a second tap while the dialog closes reports nothing more
    const Events figures = recorder->Only({"GameStatistics_Fail", "UserBehavior_"});
    // A score of 50 on the second game gives 9 + 0 = 9 events, a score of 49 on the first game 0 +
    // 1 = 1, and 49 on the third game none.
    const size_t expected = (c.figures ? 9u : 0u) + (c.first ? 1u : 0u);
    EXPECT_EQ(figures.size(), expected) << "score " << c.score << ", playTimes " << c.playTimes;
    if (c.figures) {
      // The order of the events is checked too: the current score comes first and the rotation
      // figure seventh.
      EXPECT_EQ(figures.front(), (EventRecorder::Event{"GameStatistics_FailScore_Current", std::to_string(c.score)}));
      EXPECT_EQ(figures[6], (EventRecorder::Event{"UserBehavior_GetRotation", "2"}));
    }
    // Comparing with c.figures checks both ways: the line must be there for 50 and 320 and must be
    // missing for 49.
    EXPECT_EQ(log.Contains("currentScore" + std::to_string(c.score) + "bestScore = 400"), c.figures);
    if (c.first) {
      EXPECT_EQ(figures.back(), (EventRecorder::Event{"GameStatistics_FailScore_First", "400"}));
    }

    Seconds(0.3);
    EXPECT_FALSE(control->uiPause);
    Seconds(3.5);  // the configuration's random show delay (up to 2 s) and the ad-break notice (1 s)
    EXPECT_EQ(testing::InterstitialsShown(e) - shownBefore, 1);
    EXPECT_EQ(game->mTotalScore, 0) << "a fresh game";
    EXPECT_FALSE(game->GetPauseState());
  }
}

TEST_F(PauseDialogTest, HowToPlayOpensTheGuideWhosePagesScrollOnceItHasOpened) {
  Open();
  ASSERT_TRUE(Click(Root(), "HowToPlay"));
  auto* guide = As<UITipGuide>(control->uiTipGuide);
  ASSERT_NE(guide, nullptr);
  ASSERT_EQ(guide->mScrollRects.size(), 1u);
  engine::ScrollRect* pages = guide->mScrollRects[0].Get();
  // A single frame lands inside the opening, where scrolling is still off. The 0.4 s that follow
  // carry the guide past it.
  Frame();
  EXPECT_FALSE(pages->Enabled()) << "the pages must stay still during the opening";
  Seconds(0.4);
  EXPECT_TRUE(pages->Enabled());
  // The back key closes the guide and leaves the pause dialog under it open.
  e.GetInput().InjectBackKey();
  Seconds(0.4);
  EXPECT_FALSE(control->uiTipGuide);
  EXPECT_TRUE(control->uiPause);
  // Its own buttons close it too.
  for (const char* button : {"CloseButton", "OK"}) {
    // Opened straight from the controller this time, while the pause dialog is still open from the
    // steps above.
    control->ShowHowToplay();
    Seconds(0.4);
    ASSERT_TRUE(control->uiTipGuide);
    ASSERT_TRUE(Click(control->uiTipGuide->GetSceneObject(), button)) << button;
    Seconds(0.4);
    EXPECT_FALSE(control->uiTipGuide) << button;
  }
}

TEST_F(PauseDialogTest, TheGuideTurnsWholePagesLikeAPagerAndPromisesMoreOnlyBeforeTheLast) {
  control->ShowHowToplay();
  Seconds(0.5);
  auto* guide = As<UITipGuide>(control->uiTipGuide);
  ASSERT_NE(guide, nullptr);
  engine::ScrollRect* pages = guide->mScrollRects[0].Get();
  // A finger dragged across the pages (screen pixels, y up) and let go; the view must then stand
  // on a whole page, never between two.
  auto drag = [&](float dx) {
    // The start lies 200 pixels off x = 540, on the side the finger moves away from, to leave room
    // for the drag: a dx of -600 runs from 740 to 140, a dx of 300 from 340 to 640.
    const engine::Vec2 from{540 + (dx < 0 ? 200.f : -200.f), 980};
    e.GetInput().PointerDown(from);
    Frame();
    // The move is spread over four frames so the view sees a drag and not a jump. A dx of -300
    // from 740 passes 665, 590, 515 and 440.
    for (int i = 1; i <= 4; ++i) {
      e.GetInput().PointerMove({from.x + dx * i / 4, from.y});
      Frame();
    }
    e.GetInput().PointerUp({from.x + dx, from.y});
    // Letting go starts the turn to a whole page, and the position is only meaningful once that
    // has come to rest.
    Seconds(1.0);
  };
  // The steps build on each other, as each drag starts from the page where the last one ended.
  // Reordering or removing one changes the pages expected after it. Dragging left raises the
  // normalised position.
  const struct {
    const char* name;
    float dx;
    float page;  // its normalised position: four pages at 0, 1/3, 2/3, 1
  } steps[] = {
      {"two fifths of a page left: the next page", -300, 1 / 3.f},
      {"a nudge of a few pixels: back to the same page", -5, 1 / 3.f},
      {"a long drag left: one page on", -600, 2 / 3.f},
      {"left again: the last page", -300, 1},
      {"left from the last: it stays", -300, 1},
      {"right: back one page", 300, 2 / 3.f},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    drag(step.dx);
    EXPECT_NEAR(pages->HorizontalNormalizedPosition(), step.page, 1e-4);
  }
  // "swipe for more" is on every page but the last, whose text has no forced breaks either.
  engine::SceneObject* content = pages->content.Get();
  ASSERT_EQ(content->Children().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    engine::SceneObject* page = content->Children()[i].get();
    EXPECT_EQ(page->FindDeep("SwipeHint") != nullptr, i < 3) << "page " << i;
    const auto* words = page->FindDeep("Words")->GetComponent<engine::Text>();
    EXPECT_EQ(words->text.find('\n'), std::string::npos) << "page " << i << " wraps by itself";
  }
}

TEST_F(PauseDialogTest, SwitchesStartFromTheSettingsAndStoreTheirChanges) {
  // The two settings start with opposite values, so a switch bound to the wrong setting would show
  // up at once.
  DataSetting::Instance()->SetGameMusic(true);
  DataSetting::Instance()->SetGameSound(false);
  Open();
  EXPECT_TRUE(pause->ToggleMusic->IsOn());
  EXPECT_FALSE(pause->ToggleSound->IsOn());
  // Turning a switch fires its change handler, which has to write the setting and the label
  // straight away: no frame runs before the checks.
  pause->ToggleSound->SetIsOn(true);
  pause->ToggleMusic->SetIsOn(false);
  EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
  EXPECT_FALSE(DataSetting::Instance()->GetGameMusic());
  EXPECT_EQ(Root()->FindDeep("ToggleMusic")->Find("Label")->GetComponent<engine::Text>()->text, "Music Off");
  EXPECT_EQ(Root()->FindDeep("ToggleSound")->Find("Label")->GetComponent<engine::Text>()->text, "Sound On");
}

TEST_F(PauseDialogTest, ContactWritesAMailWithAPercentEncodedSubject) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // A space becomes %20 and not a plus sign, and a real plus is encoded as %2B. The accented
  // letter is two bytes in UTF-8, each encoded by itself, while letters and the marks - _ . ~ stay
  // as they are.
  const Case cases[] = {{"Tessarine For Android", "Tessarine%20For%20Android"},
                        {"a+b c", "a%2Bb%20c"},
                        {"", ""},
                        {"caf\xC3\xA9 & co?", "caf%C3%A9%20%26%20co%3F"},
                        {"keep-_.~", "keep-_.~"}};
  for (const Case& c : cases) EXPECT_EQ(UIPause::EscapeUrl(c.text), c.encoded) << c.text;

  std::vector<std::string> opened;
  // Replaces the real launch, so no mail program starts. The lambda holds a reference to the local
  // list, which must outlive the tap below, and its true result reports a successful launch.
  e.Get<engine::Platform>().SetLauncher([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  Open();
  pause->mSupportEmail = "help@example.org";
  ASSERT_TRUE(Click(Root(), "Contact"));
  // Comparing the whole list also proves that one tap launches exactly once.
  EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@example.org?subject=Tessarine&body="});
}

}  // namespace
}  // namespace tess::test
