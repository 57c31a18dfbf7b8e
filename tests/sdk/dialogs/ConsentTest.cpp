/*
 * Checks the stored GDPR answer and the dialog that asks for it. DataGDPRConfirm keeps two flags,
 * first show and agreement, as one JSON text under a single prefs key and stores it after each
 * change. UIGDPRConfirmDialog appears only while the first flag is set, clears it once shown, and
 * sets the second from the button pressed. Tests go through Relaunch where the record has to be
 * read from the store again.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "sdk/dialogs/DataGDPRConfirm.h"
#include "sdk/dialogs/UIGDPRConfirmDialog.h"
#include "tests/sdk/dialogs/SdkDialogFixture.h"

namespace KV::test {
namespace {

class ConsentTest : public SdkDialogTest {
 protected:
  std::string Stored() { return Store().GetString("GDPRConfirm"); }
};

TEST_F(ConsentTest, AFreshInstallationStoresANewRecordBeforeAnythingShows) {
  ASSERT_FALSE(Store().HasKey("GDPRConfirm"));
  // Asking for the data is enough to write the record. Agreement starts as true, before the player
  // has answered.
  DataGDPRConfirm* data = DataGDPRConfirm::Instance();
  EXPECT_TRUE(data->GetGDPRFirstShow());
  EXPECT_TRUE(data->GetGDPRAgreeState());
  EXPECT_EQ(Stored(), R"({"firstShow":true,"agree":true})");
}

TEST_F(ConsentTest, EveryChangeIsStoredAndReadBackAtTheNextLaunch) {
  DataGDPRConfirm::Instance()->SetGDPRAgreeState(false);
  EXPECT_EQ(Stored(), R"({"firstShow":true,"agree":false})");
  DataGDPRConfirm::Instance()->SetGDPRFirstShow(false);
  EXPECT_EQ(Stored(), R"({"firstShow":false,"agree":false})");
  Relaunch();
  EXPECT_FALSE(DataGDPRConfirm::Instance()->GetGDPRFirstShow());
  EXPECT_FALSE(DataGDPRConfirm::Instance()->GetGDPRAgreeState());
}

TEST_F(ConsentTest, AnUnreadableRecordIsLoggedAndReplacedByANewOne) {
  // Three ways to fail: text that is no JSON, a flag of the wrong type, and an array where an
  // object is expected.
  for (const char* bad : {"not json", R"({"firstShow":"yes","agree":true})", "[true,false]"}) {
    Store().SetString("GDPRConfirm", bad);
    // Saved before the relaunch, so that the bad text is what the next launch reads.
    Store().Save();
    Relaunch();
    engine::LogCapture log;
    DataGDPRConfirm* data = DataGDPRConfirm::Instance();
    EXPECT_TRUE(log.Contains("Load name: GDPRConfirm , FromJson error")) << bad;
    EXPECT_TRUE(data->GetGDPRFirstShow()) << bad;
    EXPECT_EQ(Stored(), R"({"firstShow":true,"agree":true})") << bad;
  }
}

TEST_F(ConsentTest, TheDialogShowsOnceAndItsAnswerIsStored) {
  struct Case {
    const char* button;
    bool agree;
  };
  for (const Case c : {Case{"Disagree", false}, Case{"Agree", true}}) {
    // An empty store counts as a fresh installation; without this the second row would get no
    // dialog, because the first one cleared the flag.
    Store().DeleteAll();
    Store().Save();
    Relaunch();
    UIGDPRConfirmDialog* dialog = UIGDPRConfirmDialog::ShowIfFirst(canvas);
    ASSERT_NE(dialog, nullptr) << c.button;
    ASSERT_TRUE(dialog->mScrollRect);
    EXPECT_FALSE(dialog->mScrollRect->Enabled()) << "the text must stay still while the dialog opens";
    Frame();
    EXPECT_TRUE(dialog->mScrollRect->Enabled());
    EXPECT_FALSE(DataGDPRConfirm::Instance()->GetGDPRFirstShow()) << "cleared as soon as it has shown";

    // The reference reads false once the dialog is destroyed; the raw pointer must not be used
    // after the frame that follows the press.
    engine::Ref<UIGDPRConfirmDialog> held(dialog);
    ASSERT_TRUE(Find(dialog, c.button)->GetComponent<engine::Button>()->Press());
    Frame();
    EXPECT_FALSE(held) << c.button << " closes the dialog";
    EXPECT_EQ(DataGDPRConfirm::Instance()->GetGDPRAgreeState(), c.agree) << c.button;
    EXPECT_EQ(UIGDPRConfirmDialog::ShowIfFirst(canvas), nullptr) << "a later request does nothing";
  }
}

TEST_F(ConsentTest, TheBackKeyDoesNotAnswerForThePlayer) {
  engine::Ref<UIGDPRConfirmDialog> dialog(UIGDPRConfirmDialog::ShowIfFirst(canvas));
  Frames(2);
  PressBack();
  EXPECT_TRUE(dialog);
  // Agreement is true by default, so this shows that the back key did not store a refusal; the
  // line above shows that the question stays open.
  EXPECT_TRUE(DataGDPRConfirm::Instance()->GetGDPRAgreeState());
}

}  // namespace
}  // namespace KV::test
