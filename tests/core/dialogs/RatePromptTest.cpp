/*
 * Checks the rating prompt: what its stars and close controls decide, and how often the game-over
 * screen brings it up. A chosen star passes its count to the rate controller, which records that
 * the player has rated and opens the store for five stars alone. The fixture replaces the platform
 * launcher, so a visit to the store shows up as an entry in a list. Closing takes a number of
 * frames, and several tests act within that time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/UIContinue.h"
#include "core/dialogs/UITipRate.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Toggle.h"
#include "sdk/dialogs/PromptConfig.h"
#include "sdk/dialogs/RateController.h"
#include "tests/core/dialogs/ContinueFixture.h"

namespace tess::test {
namespace {

// Installs its launcher in the constructor, before any test body runs, so that no test can open a
// real store page. The launcher holds this object and adds the last launch argument to the list.
class RatePromptTest : public ContinueTest {
 protected:
  RatePromptTest() {
    e.Get<engine::Platform>().SetLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
  }
  // The ad layer hands over a configuration with this rating pace.
  static void RatePop(int n) {
    KV::PromptConfig* config = KV::PromptConfig::Instance();
    config->ready = [] { return true; };
    // The pace is captured by value because the hook is called long after RatePop() has returned.
    // Other entries and keys get the caller's default.
    config->optInt = [n](const std::string& entry, const std::string& key, int defaultVal) {
      return entry == "app_opts" && key == "rate_pop" ? n : defaultVal;
    };
  }
  UITipRate* OpenPrompt() {
    control->ShowRate();
    prompt = As<UITipRate>(control->uiRate);
    Frames(20);  // the opening pop, then the hooks
    return prompt;
  }
  void PressBackKey() {
    e.GetInput().InjectBackKey();
    Frame();
  }
  // Stars are counted from one, as players see them, so star 5 is mStars[4].
  engine::Toggle* StarToggle(int k) { return prompt->mStars[k - 1].Get(); }
  KV::RateController* Rate() { return KV::RateController::Instance(); }

  UITipRate* prompt = nullptr;
  std::vector<std::string> opened;
};

TEST_F(RatePromptTest, AStarRatesThatManyClosesThePromptAndOnlyFiveOpenTheStore) {
  for (int stars = 1; stars <= 5; ++stars) {
    // The pass before has left the player marked as rated. Clearing the mark lets the check
    // further down prove that this pass set it.
    Rate()->SetRated(false);
    opened.clear();
    ASSERT_NE(OpenPrompt(), nullptr);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(StarToggle(k)->IsOn()) << "every star starts off";
    engine::LogCapture log;
    // Switching the toggle on runs the handler at once, so the log and the lights can be checked
    // before the next frame.
    StarToggle(stars)->SetIsOn(true);
    EXPECT_TRUE(log.Contains("Starnum: " + std::to_string(stars)));
    EXPECT_TRUE(log.Contains("RateController Rate star = " + std::to_string(stars)));
    // Choosing 3 lights stars 1 to 3 and leaves 4 and 5 dark.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(StarToggle(k)->IsOn(), k <= stars) << "the stars up to the chosen one light";
    EXPECT_TRUE(Rate()->rated());
    EXPECT_EQ(opened.size(), stars == 5 ? 1u : 0u) << stars << " stars";
    Frames(20);
    EXPECT_FALSE(control->uiRate) << "the prompt closes";
  }
}

TEST_F(RatePromptTest, ASecondStarWhileThePromptClosesRatesNothing) {
  ASSERT_NE(OpenPrompt(), nullptr);
  engine::LogCapture log;
  StarToggle(3)->SetIsOn(true);
  // No frame runs between the two stars, so the prompt still exists and its toggles still answer.
  // Only the first choice may count.
  StarToggle(5)->SetIsOn(true);
  Frame();
  EXPECT_EQ(log.Count("RateController Rate star = "), 1);
  EXPECT_TRUE(opened.empty()) << "the late five stars opened the store";
}

TEST_F(RatePromptTest, TheCloseControlsDeclineForGoodTheBackKeyDoesNot) {
  ASSERT_NE(OpenPrompt(), nullptr);
  PressBackKey();
  Frames(20);
  EXPECT_FALSE(control->uiRate);
  EXPECT_FALSE(Rate()->rated()) << "the back key decides nothing";

  ASSERT_NE(OpenPrompt(), nullptr);
  ASSERT_TRUE(Click(prompt->GetSceneObject(), "NotNow"));
  Frames(20);
  EXPECT_FALSE(control->uiRate);
  // Declining is stored as rated, the same mark a star sets, but without a visit to the store.
  EXPECT_TRUE(Rate()->rated());
  EXPECT_TRUE(opened.empty());
}

TEST_F(RatePromptTest, TheCloseControlWaitsForADialogOverThePrompt) {
  ASSERT_NE(OpenPrompt(), nullptr);
  control->ShowVideoUnavailable();
  Frames(20);
  // Calls the close step directly, since the dialog on top stands between a tap and the prompt.
  // The step must do nothing at all: neither close the prompt nor record a decision.
  prompt->DoClose();
  Frames(20);
  EXPECT_TRUE(control->uiRate) << "a dialog floats over the prompt";
  EXPECT_FALSE(Rate()->rated());
}

TEST_F(RatePromptTest, APromptWithoutExactlyFiveStarsAttachesNothing) {
  ASSERT_NE(OpenPrompt(), nullptr);
  prompt->mStars.pop_back();
  // Runs the attaching step again with four stars left. The toggles then switch without rating or
  // closing anything.
  prompt->Star();
  for (int k = 1; k <= 4; ++k) StarToggle(k)->SetIsOn(true);
  EXPECT_FALSE(Rate()->rated());
  EXPECT_TRUE(control->uiRate);
}

TEST_F(RatePromptTest, TheGameOverScreenOpensThePromptOnEveryRatePopthGameOver) {
  RatePop(2);
  std::vector<bool> prompted;
  // With a pace of 2 the first and third game overs pass quietly, and the second and fourth bring
  // up the prompt.
  for (int i = 0; i < 4; ++i) {
    control->ShowContinue();
    Frames(30);
    prompted.push_back(static_cast<bool>(control->uiRate));
    // The prompt lies over the game-over screen, so it is closed first. The two frames after both
    // closings let them finish before the next round.
    if (control->uiRate) control->uiRate->Close(false);
    control->uiContinue->Close(false);
    Frames(2);
  }
  EXPECT_EQ(prompted, (std::vector<bool>{false, true, false, true}));
}

TEST_F(RatePromptTest, WithoutAConfigurationTheGameOverScreenAsksQuietly) {
  engine::LogCapture log;
  control->ShowContinue();
  Frames(30);
  EXPECT_FALSE(control->uiRate);
  // The game over is still counted even though no prompt appears.
  EXPECT_EQ(Rate()->saveData.askedRateTime, 1);
  EXPECT_FALSE(log.Contains("no rating controller"));
}

}  // namespace
}  // namespace tess::test
