/*
 * Covers the age gate from the stored age to the dialog that asks for it. The controller keeps the
 * age and compares it with the configured limit; KVAgeGate sets an age by slider or background tap
 * and stores it on confirmation. ShowAgeGate runs its callback at once when an age is stored and
 * otherwise opens the dialog, whose confirmation runs it later. Age 0 means that no age is known,
 * which is why it cannot be confirmed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Animator.h"
#include "sdk/dialogs/AgeGateController.h"
#include "sdk/dialogs/KVAgeGate.h"
#include "tests/sdk/dialogs/SdkDialogFixture.h"

namespace KV::test {
namespace {

class AgeGateTest : public SdkDialogTest {
 protected:
  // Opens the gate with a confirmation counter; none when no age is needed.
  KVAgeGate* Open(const std::string& link = "https://tessarine.app/privacy") {
    KVAgeGate::ShowAgeGate(canvas, link, [this] { ++confirmed; });
    Frames(2);
    // Null when no view is on top or the top one is of another class, so tests assert the result
    // before they use it.
    return KVView::CurrentTop() ? dynamic_cast<KVAgeGate*>(KVView::CurrentTop()) : nullptr;
  }
  int confirmed = 0;
};

TEST_F(AgeGateTest, TheChildTestComparesTheStoredAgeWithTheConfiguredLimit) {
  struct Case {
    std::optional<int> stored;
    int limit;
    bool child;
  };
  // A child has an age above 0 and below the limit: 17 of 18 is a child, 18 of 18 is not, and 15
  // is not when the limit is 13. A stored 0 behaves like no age: no child, and the gate still on.
  const Case cases[] = {
      {std::nullopt, 18, false}, {std::nullopt, 200, false}, {0, 18, false}, {12, 18, true},
      {17, 18, true},            {18, 18, false},            {40, 18, false}, {15, 13, false},
      {12, 13, true},
  };
  for (const Case& c : cases) {
    // Clears the age left by the row before, since a row without a stored age writes nothing
    // itself.
    Store().DeleteKey(AgeGateController::Prefs_AgeGate_Age);
    if (c.stored) AgeGateController::Instance()->SetUserAge(*c.stored);
    Configure(true, 0, c.limit);
    AgeGateController* gate = AgeGateController::Instance();
    EXPECT_EQ(gate->IsADForChild(), c.child) << "age " << c.stored.value_or(-1) << ", limit " << c.limit;
    EXPECT_EQ(gate->AgeGateOn(), c.stored.value_or(0) == 0);
  }
}

TEST_F(AgeGateTest, WithoutTheAdLayerTheLimitIsEighteen) {
  AgeGateController::Instance()->SetUserAge(12);
  EXPECT_TRUE(AgeGateController::Instance()->IsADForChild());
  AgeGateController::Instance()->SetUserAge(18);
  EXPECT_FALSE(AgeGateController::Instance()->IsADForChild());
}

TEST_F(AgeGateTest, TheAgeIsAPlainIntFlushedAtOnce) {
  AgeGateController::Instance()->SetUserAge(16);
  // A second PlayerPrefs on the same folder sees only what has been saved, so finding 16 shows
  // that SetUserAge flushes without a separate Save.
  engine::PlayerPrefs outside(folder.Path());
  EXPECT_EQ(outside.GetInt("Prefs_AgeGate_Age"), 16);
}

TEST_F(AgeGateTest, ANegativeAgeIsNoAgeAndIsNeverStored) {
  // Written straight into the store, because the controller would refuse it.
  Store().SetInt("Prefs_AgeGate_Age", -4);
  Store().Save();
  engine::LogCapture log;
  EXPECT_EQ(AgeGateController::Instance()->GetUserAge(), 0);
  EXPECT_TRUE(AgeGateController::Instance()->AgeGateOn());
  EXPECT_TRUE(log.Contains("stored age -4 is not an age"));
  AgeGateController::Instance()->SetUserAge(-1);
  // The refused -1 leaves the store untouched, even though the value there is itself unusable.
  EXPECT_EQ(Store().GetInt("Prefs_AgeGate_Age"), -4);
  EXPECT_TRUE(log.Contains("age -1 refused"));
}

TEST_F(AgeGateTest, WithAnAgeStoredTheGateAnswersAtOnce) {
  AgeGateController::Instance()->SetUserAge(30);
  KVAgeGate::ShowAgeGate(canvas, "", [this] { ++confirmed; });
  // No frame has run, so the callback was called inside ShowAgeGate.
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(canvas->FindDeep("KVAgeGate"), nullptr);
}

TEST_F(AgeGateTest, TheSliderSetsTheAgeAndOnlyANonZeroAgeCanBeConfirmed) {
  KVAgeGate* gate = Open();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->uiAgeText->text, "0");
  EXPECT_FALSE(gate->uiConfirmBtn->interactable);
  struct Case {
    float value;
    int age;
  };
  // The age is a percentage cut down to a whole number: 0.999 gives 99 and 0.005 gives 0. Yet
  // 0.24999998, a float just below a quarter, must still give 25 and not 24, so plain truncation
  // is not enough.
  for (const Case c : {Case{0.25f, 25}, Case{0.24999998f, 25}, Case{0.999f, 99}, Case{1, 100}, Case{0.005f, 0}, Case{0, 0}}) {
    gate->uiSlider->SetValue(c.value);
    EXPECT_EQ(gate->age, c.age) << c.value;
    EXPECT_EQ(gate->uiAgeText->text, std::to_string(c.age));
    EXPECT_EQ(gate->uiConfirmBtn->interactable, c.age != 0) << c.value;
  }
}

TEST_F(AgeGateTest, ConfirmingNoAgeShakesTheDialogAndStoresNothing) {
  KVAgeGate* gate = Open();
  ASSERT_NE(gate, nullptr);
  // Called directly, since at age 0 the button is not interactable.
  gate->Confirm();
  const engine::AnimatorStateInfo shake = gate->uiShakeAni->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(shake.IsName("Shake"));
  EXPECT_LT(shake.normalizedTime, 1);
  Frames(10);
  const float midway = gate->uiShakeAni->GetCurrentAnimatorStateInfo(0).normalizedTime;
  // The second attempt comes while the shake is still running; a restart would set its progress
  // back, so the two readings must match exactly.
  gate->Confirm();
  EXPECT_EQ(gate->uiShakeAni->GetCurrentAnimatorStateInfo(0).normalizedTime, midway) << "a shake is not restarted";
  EXPECT_FALSE(Store().HasKey("Prefs_AgeGate_Age"));
  EXPECT_EQ(confirmed, 0);
  EXPECT_EQ(KVView::CurrentTop(), gate);
}

TEST_F(AgeGateTest, ABackgroundTapSetsTheAgeFromItsPlaceAcrossTheBand) {
  KVAgeGate* gate = Open();
  ASSERT_NE(gate, nullptr);
  struct Case {
    float x;
    int age;
  };
  // Taps on the panel above the slider and on the dim backdrop beside the panel.
  for (const Case c : {Case{250, 100}, Case{480, 100}, Case{-250, 0}, Case{-480, 0}, Case{125, 75}, Case{0, 50}}) {
    engine::LogCapture log;
    TapAt(c.x, 230);
    EXPECT_EQ(gate->age, c.age) << "tap at x " << c.x;
    EXPECT_TRUE(log.Contains("OnPointerClick evenData.position: ")) << c.x;
  }
}

TEST_F(AgeGateTest, AConfirmedAgeIsStoredTheGateClosesAndNeverAsksAgain) {
  KVAgeGate* gate = Open();
  ASSERT_NE(gate, nullptr);
  TapAt(0, 230);  // the middle of the band: age 50
  ASSERT_TRUE(gate->uiConfirmBtn->interactable);
  EXPECT_TRUE(gate->uiConfirmBtn->Press());
  Frame();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(canvas->FindDeep("KVAgeGate"), nullptr);
  EXPECT_EQ(Store().GetInt("Prefs_AgeGate_Age"), 50);
  // After the relaunch the stored 50 answers for the player: the callback runs a second time and
  // no dialog is made.
  Relaunch();
  KVAgeGate::ShowAgeGate(canvas, "", [this] { ++confirmed; });
  EXPECT_EQ(confirmed, 2);
  EXPECT_EQ(canvas->FindDeep("KVAgeGate"), nullptr);
}

TEST_F(AgeGateTest, ThePrivacyLinkOpensOnlyWhenThereIsOne) {
  KVAgeGate* gate = Open();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->uiPriacyBtn->Press());
  EXPECT_EQ(opened, std::vector<std::string>{"https://tessarine.app/privacy"});
  gate->priacyUrl.clear();
  // With the address cleared the press opens nothing, so the list keeps its single entry.
  gate->uiPriacyBtn->Press();
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace KV::test
