/*
 * Checks that values from the ad configuration document reach the rating prompt and the age gate,
 * and what these fall back to without them. Load initializes AdLogicManager, gives AdConfig a
 * source held in memory and runs frames until the document counts as read. The controllers are
 * then asked directly, with no dialog opened.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdLogicManager.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/dialogs/AgeGateController.h"
#include "sdk/dialogs/RateController.h"
#include "tests/sdk/ads/MemoryConfig.h"
#include "tests/sdk/dialogs/SdkDialogFixture.h"

namespace KV::test {
namespace {

class AdConfigPromptsTest : public SdkDialogTest {
 protected:
  // Reading may take several frames, so up to ten are run. A failed ASSERT leaves only this
  // function; the calling test carries on.
  void Load(std::map<std::string, std::string> entries) {
    AdLogicManager::Instance()->Init(canvas);
    AdConfig::Instance()->Init({std::make_shared<MemoryConfig>(std::move(entries))});
    for (int i = 0; i < 10 && !AdConfig::Instance()->ready; ++i) Frame();
    ASSERT_TRUE(AdConfig::Instance()->ready);
  }
};

TEST_F(AdConfigPromptsTest, BeforeTheDocumentIsReadNothingIsPromptedAndTheChildAgeIsEighteen) {
  AdLogicManager::Instance()->Init(canvas);
  EXPECT_FALSE(RateController::Instance()->IsShowRate());
  AgeGateController::Instance()->SetUserAge(17);
  EXPECT_TRUE(AgeGateController::Instance()->IsADForChild());
}

TEST_F(AdConfigPromptsTest, TheAdGlueHandsTheDocumentsPaceAndChildAgeToThePrompts) {
  Load({{"app_opts", "force_redirect=0;rate_pop=2"}, {"age_opts", "forchild=13"}});
  EXPECT_EQ(RateController::RatePop(), 2);
  // Asking moves the pace forward: with 2, the first request answers no and the second yes, so
  // neither call can be dropped.
  EXPECT_FALSE(RateController::Instance()->IsShowRate());
  EXPECT_TRUE(RateController::Instance()->IsShowRate());
  AgeGateController::Instance()->SetUserAge(12);
  EXPECT_TRUE(AgeGateController::Instance()->IsADForChild());
  // The limit itself no longer counts as a child: 12 is below 13, 13 is not.
  AgeGateController::Instance()->SetUserAge(13);
  EXPECT_FALSE(AgeGateController::Instance()->IsADForChild());
}

TEST_F(AdConfigPromptsTest, ADocumentWithoutTheEntriesLeavesThePromptOffAndTheLimitAtEighteen) {
  // A pace that is no number reads as 0, which keeps the prompt off.
  Load({{"app_opts", "rate_pop=x"}});
  EXPECT_EQ(RateController::RatePop(), 0);
  EXPECT_FALSE(RateController::Instance()->IsShowRate());
  AgeGateController::Instance()->SetUserAge(17);
  EXPECT_TRUE(AgeGateController::Instance()->IsADForChild());
}

}  // namespace
}  // namespace KV::test
