/*
 * Checks how floating dialogs close: by their buttons, on their own, or by jumping to another
 * screen. A dialog is created from a registered template, joins the view that is on top when it
 * opens, and is destroyed once closed, so the tests hold dialogs in Refs and read an empty Ref as
 * "gone". JumpTo chains several closings, each waiting for the one before, and the tests step time
 * to land between them.
 */
#include "tests/ui/framework/ViewsFixture.h"
#include "ui/framework/UIButton.h"

namespace tess::test {
namespace {

// A dialog with a creation step of its own: its close buttons are left to the template.
class PopupWithOwnAwake : public Popup {
 protected:
  void Awake() override {}
};

class FloatDialogTest : public ViewsTest {
 protected:
  FloatDialogTest() {
    RegisterPopup<Popup>("Popup");
    RegisterPopup<PopupWithOwnAwake>("PopupWithOwnAwake");
  }

  // A template as a builder makes it: the root inactive until Show, a close button inside.
  template <class T>
  void RegisterPopup(const char* name) {
    // Captures the name as a pointer, so it must outlive the registration; the callers pass string
    // literals.
    e.GetTemplates().Register(name, [name](engine::Engine& engine, engine::SceneObject* parent) {
      engine::SceneObject* root = engine.GetScene().CreateRectObject(name, parent);
      root->SetActive(false);
      auto* dialog = root->AddComponent<T>();
      engine::SceneObject* close = engine.GetScene().CreateRectObject("Close", root);
      // Filled in while the root is still inactive, so the list is complete when the creation step
      // wires the buttons.
      dialog->mCloseBtn = {close->AddComponent<UIButton>()};
      return root;
    });
  }
};

TEST_F(FloatDialogTest, CloseButtonsAreWiredByTheCreationStepUnlessASubclassReplacesIt) {
  struct Case {
    const char* templateName;
    bool closes;
  };
  for (const Case c : {Case{"Popup", true}, Case{"PopupWithOwnAwake", false}}) {
    SCOPED_TRACE(c.templateName);
    engine::Ref<Popup> dialog = UIDialog::Create<Popup>(canvas, c.templateName);
    ASSERT_TRUE(dialog);
    dialog->Show(true);
    Frame();
    dialog->mCloseBtn[0]->Press();
    Frame();
    // A wired button closes and thereby destroys the dialog, emptying the Ref; with the empty
    // Awake the press has no effect.
    EXPECT_EQ(!dialog, c.closes);
  }
}

TEST_F(FloatDialogTest, JumpToClosesTheSiblingsAtOnceThenThisDialogThenTheParent) {
  Screen* screen = MakeView<Screen>("Screen", {0.2f});
  Screen* target = MakeView<Screen>("Target", {});
  target->InitWidgets();
  screen->Show(false);
  engine::Ref<Popup> a = UIDialog::Create<Popup>(canvas);
  a->Show(true);
  // Makes the screen the top again after `a` opened, so `b` becomes a sibling of `a` under the
  // screen and not a child of `a`.
  KV::KVView::SetCurrentTop(screen);
  engine::Ref<Popup> b = UIDialog::Create<Popup>(canvas);
  b->anims.push_back(Anim(b->GetSceneObject(), 0, 0.2f));
  b->Show(false);
  ASSERT_EQ(screen->GetFloatSonDialog().size(), 2u);

  // Starts a chain: `a` goes at once, `b` after its 0.2 s, the screen after its own 0.2 s, and
  // only then does the target open.
  b->JumpTo(target);
  Frame();
  EXPECT_FALSE(a) << "a sibling vanishes at once";
  ASSERT_TRUE(b);
  EXPECT_TRUE(screen->IsShow());

  Seconds(0.25);
  EXPECT_FALSE(b) << "this dialog goes after its closing animation";
  EXPECT_TRUE(screen->IsShow()) << "the parent plays its own closing animation";
  EXPECT_FALSE(target->IsShow());

  // A little over 0.5 s in all, past both closing animations.
  Seconds(0.25);
  EXPECT_FALSE(screen->IsShow());
  EXPECT_TRUE(target->IsShow());
  EXPECT_EQ(KV::KVView::CurrentTop(), target);
  EXPECT_TRUE(screen->GetFloatSonDialog().empty());
}

TEST_F(FloatDialogTest, JumpToWithoutAParentIsIgnored) {
  Screen* target = MakeView<Screen>("Target", {});
  target->InitWidgets();
  engine::Ref<Popup> lone = UIDialog::Create<Popup>(canvas);
  lone->JumpTo(target);
  Frame();
  EXPECT_TRUE(lone);
  EXPECT_FALSE(target->IsShow());
  // A jump that was refused leaves no callback behind that a later close could run.
  EXPECT_FALSE(lone->JumpToCallback);
}

TEST_F(FloatDialogTest, ADialogClosingWithAnimationsHandsTheTopBackAndIsDestroyed) {
  Screen* screen = MakeView<Screen>("Screen", {});
  screen->Show(true);
  engine::Ref<Popup> a = UIDialog::Create<Popup>(canvas);
  a->anims.push_back(Anim(a->GetSceneObject(), 0, 0.2f));
  a->Show(true);
  Seconds(0.3);
  EXPECT_FALSE(a->isAdaptive);

  a->Close(true);
  // Halfway through closing, the dialog still exists and is still the top; both change only when
  // the animation ends.
  Seconds(0.1);
  ASSERT_TRUE(a);
  EXPECT_EQ(KV::KVView::CurrentTop(), a.Get());
  Seconds(0.2);
  EXPECT_FALSE(a);
  EXPECT_EQ(KV::KVView::CurrentTop(), screen);
  EXPECT_TRUE(screen->GetFloatSonDialog().empty());
}

}  // namespace
}  // namespace tess::test
