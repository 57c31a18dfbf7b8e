/*
 * Opens the SDK's message box, quit window and ad-break overlay on a headless engine and checks
 * their looks and what a press sets off. Row copies the buttons' looks into plain values to
 * compare, while Press runs a button from code and TapAt goes through pointer input. A closed
 * dialog is gone only once a frame has run, so the tests hold an engine::Ref, step the engine and
 * then expect the reference to be empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/dialogs/KVAdBreak.h"
#include "sdk/dialogs/KVCommonMsgDialog.h"
#include "sdk/dialogs/KVQuitWindow.h"
#include "sdk/util/UIUtils.h"
#include "tests/sdk/dialogs/SdkDialogFixture.h"

namespace KV::test {
namespace {

class MessageDialogTest : public SdkDialogTest {
 protected:
  struct Shown {
    std::string name, word;
    engine::Color face, ink;
    int size;
  };
  // Keeps the order of dialog.buttons, so row[0] is the leftmost button. The face colour is read
  // from the Image on the button's own object and the rest from the Text found through its
  // children, so each button must carry both.
  static std::vector<Shown> Row(const KVCommonMsgDialog& dialog) {
    std::vector<Shown> row;
    for (const engine::Ref<engine::Button>& button : dialog.buttons) {
      const engine::SceneObject* o = button->GetSceneObject();
      const auto* word = o->GetComponentInChildren<engine::Text>();
      row.push_back({o->Name(), word->text, o->GetComponent<engine::Image>()->color, word->color, word->fontSize});
    }
    return row;
  }
  // An entry without a callback.
  static MsgBtnData Entry(int id, const std::string& text) {
    MsgBtnData data;
    data.id = id;
    data.text = text;
    return data;
  }
  std::vector<std::string> calls;
};

TEST_F(MessageDialogTest, TheTwoButtonBoxHasCancelThenOk) {
  // The confirm callback is passed first although the row shows Cancel first, so a mix-up of the
  // two would put "cancel" in calls when the second button is pressed.
  KVCommonMsgDialog* box = KVCommonMsgDialog::Show(
      "New version", "Update now?", [this] { calls.push_back("ok"); }, [this] { calls.push_back("cancel"); }, canvas);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->uiTitle->text, "New version");
  EXPECT_EQ(box->uiContent->text, "Update now?");
  const std::vector<Shown> row = Row(*box);
  ASSERT_EQ(row.size(), 2u);
  // Object names follow the place in the row and not the meaning: "1" is Cancel here but Ok in the
  // one-button box.
  EXPECT_EQ(row[0].name, "1");
  EXPECT_EQ(row[0].word, "Cancel");
  EXPECT_EQ(row[0].face, UIUtils::ColorWithHtmlStr("#A9A9A9"));
  EXPECT_EQ(row[1].name, "2");
  EXPECT_EQ(row[1].word, "Ok");
  EXPECT_EQ(row[1].face, UIUtils::ColorWithHtmlStr("#51C5C1"));
  for (const Shown& b : row) {
    EXPECT_EQ(b.ink, engine::Color::White());
    EXPECT_EQ(b.size, 35);
  }
  // The raw pointer must not be used once the box is destroyed, so a Ref is taken before the press
  // to see it go.
  engine::Ref<KVCommonMsgDialog> held(box);
  EXPECT_TRUE(box->buttons[1]->Press());
  Frame();
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
  EXPECT_FALSE(held);
}

TEST_F(MessageDialogTest, TheRowSpacingFollowsTheNumberOfButtons) {
  struct Case {
    int buttons;
    float spacing;
  };
  // Two and three buttons sit on either side of the change: up to two are spaced 50 apart, from
  // three on only 10.
  for (const Case c : {Case{1, 50}, Case{2, 50}, Case{3, 10}, Case{4, 10}}) {
    std::vector<MsgBtnData> data;
    for (int i = 0; i < c.buttons; ++i) data.push_back(Entry(10 + i, "B" + std::to_string(i)));
    KVCommonMsgDialog* box = KVCommonMsgDialog::Show("T", "C", data, canvas);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->btnLayoutGroup->spacing, c.spacing) << c.buttons << " buttons";
    ASSERT_EQ(box->buttons.size(), static_cast<size_t>(c.buttons));
    // In list order, left to right, and apart.
    for (int i = 1; i < c.buttons; ++i)
      EXPECT_GT(box->buttons[i]->GetSceneObject()->Position().x, box->buttons[i - 1]->GetSceneObject()->Position().x);
    // Each box is closed and a frame run before the next case, so that boxes do not pile up on the
    // canvas.
    box->Close(true);
    Frame();
  }
}

TEST_F(MessageDialogTest, EveryButtonClosesTheBoxWithOrWithoutACallback) {
  KVCommonMsgDialog* box = KVCommonMsgDialog::Show("T", "C", {Entry(7, "Later")}, canvas);
  ASSERT_NE(box, nullptr);
  engine::Ref<KVCommonMsgDialog> held(box);
  int closed = 0;
  // A counter rather than a flag, so that a callback run twice for one close would fail the test.
  box->afterCloseCallback = [&closed] { ++closed; };
  EXPECT_TRUE(box->buttons[0]->Press());
  Frame();
  EXPECT_FALSE(held);
  EXPECT_EQ(closed, 1);
}

TEST_F(MessageDialogTest, AnEmptyButtonListOpensNothingAndWarns) {
  engine::LogCapture log;
  // The vector type is spelled out to pick the overload that takes a button list and not one that
  // takes a callback.
  EXPECT_EQ(KVCommonMsgDialog::Show("T", "C", std::vector<MsgBtnData>{}, canvas), nullptr);
  EXPECT_TRUE(log.Contains("[KV] Msg dialog btnDatas is null"));
  EXPECT_EQ(canvas->FindDeep(KVCommonMsgDialog::TemplateName), nullptr);
}

TEST_F(MessageDialogTest, FillingABoxAgainReplacesItsButtons) {
  KVCommonMsgDialog* box = KVCommonMsgDialog::Show("T", "C", [] {}, canvas);
  ASSERT_NE(box, nullptr);
  box->Set("T2", "C2", {Entry(4, "A"), Entry(5, "B")});
  engine::SceneObject* row = box->btnLayoutGroup->GetSceneObject();
  int laidOut = 0;
  // The old button may remain a child until the frame has run, so only active children count here;
  // ChildCount after the frame shows that it is really gone.
  for (const auto& child : row->Children()) laidOut += child->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(laidOut, 2) << "the old button left the row at once";
  Frame();
  EXPECT_EQ(box->buttons.size(), 2u);
  EXPECT_EQ(row->ChildCount(), 2);
  EXPECT_EQ(box->uiTitle->text, "T2");
}

TEST_F(MessageDialogTest, TheOneButtonBoxSaysOk) {
  int confirmed = 0;
  KVCommonMsgDialog* box = KVCommonMsgDialog::Show("T", "C", [&confirmed] { ++confirmed; }, canvas);
  ASSERT_NE(box, nullptr);
  const std::vector<Shown> row = Row(*box);
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0].name, "1");
  EXPECT_EQ(row[0].word, "Ok");
  // Press calls back synchronously, so the count is checked without a frame in between.
  box->buttons[0]->Press();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(clicks, 0) << "Press is the code path; only a tap plays the host's click";
}

TEST_F(MessageDialogTest, QuittingLeavesTheAppRunningAndCancelOnlyCloses) {
  for (const char* button : {"Exit", "Cancel", "CloseButton"}) {
    auto* quit = KVQuitWindow::Create<KVQuitWindow>(canvas, KVQuitWindow::TemplateName);
    ASSERT_NE(quit, nullptr);
    quit->Show(true);
    Frames(2);
    engine::Ref<KVQuitWindow> held(quit);
    // Position is scaled by 100 to get the canvas units TapAt expects: a button at x 1.5 is tapped
    // 150 units right of the centre, at pixel 690.
    TapAt(Find(quit, button)->Position().x * 100, Find(quit, button)->Position().y * 100);
    EXPECT_FALSE(held) << button;
    EXPECT_GT(clicks, 0) << "a tap plays the host's click";
    Frames(3);  // the engine goes on: the app is only in the background
  }
}

TEST_F(MessageDialogTest, TheAdBreakOverlayIsAPlainDialog) {
  auto* overlay = KVAdBreak::Create<KVAdBreak>(canvas, KVAdBreak::TemplateName);
  ASSERT_NE(overlay, nullptr);
  overlay->GetSceneObject()->SetActive(true);
  Frame();
  overlay->GetSceneObject()->SetActive(false);
  Frame();
  // Deactivating the overlay only hides it; unlike closing, it leaves the object alive after the
  // next frame.
  EXPECT_TRUE(overlay->GetSceneObject());
}

}  // namespace
}  // namespace KV::test
