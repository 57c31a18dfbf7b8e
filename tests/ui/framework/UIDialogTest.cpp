/*
 * Follows a view through opening and closing, using animations whose progress shows in the x of
 * the child they move: 0 is closed, 100 is open. Animations play one after the other, forward on
 * opening and backward from the last on closing, and the view's callbacks and own hooks are noted
 * in a journal that fixes their order. Most tests stop the clock between the ends of two
 * animations, so the durations and the stepped times belong together.
 */
#include "tests/ui/framework/ViewsFixture.h"

namespace tess::test {
namespace {

using ::testing::ElementsAre;

TEST_F(ViewsTest, OpeningPlaysTheAnimationsInOrderThenTheAfterShowSteps) {
  // The zero makes an empty entry at index 1, which is skipped: anims[0] runs from 0 to 0.2 s and
  // anims[2] from 0.2 to 0.5 s.
  Screen* s = MakeView<Screen>("S", {0.2f, 0, 0.3f});
  s->beforeShowCallback = [&] { Note("beforeShowCallback"); };
  s->afterShowCallback = [&] { Note("afterShowCallback"); };

  s->Show(true);
  // The callback runs inside Show itself; the view's own BeforeShow only follows once frames pass.
  EXPECT_THAT(journal, ElementsAre("beforeShowCallback"));
  Seconds(0.1);
  EXPECT_GT(X(s->anims[0]), 0);
  EXPECT_EQ(X(s->anims[2]), 0) << "the second animation waits for the first";

  // At 0.25 s the first animation is done and the other is 0.05 s in.
  Seconds(0.15);
  EXPECT_FLOAT_EQ(X(s->anims[0]), 100);
  EXPECT_GT(X(s->anims[2]), 0);
  EXPECT_THAT(journal, ElementsAre("beforeShowCallback", "S.BeforeShow"));

  Seconds(0.3);
  EXPECT_FLOAT_EQ(X(s->anims[2]), 100);
  EXPECT_THAT(journal, ElementsAre("beforeShowCallback", "S.BeforeShow", "afterShowCallback", "S.AfterShow"));
}

TEST_F(ViewsTest, ClosingPlaysTheAnimationsBackwardFromTheLastThenCloses) {
  Screen* s = MakeView<Screen>("S", {0.2f, 0, 0.3f});
  s->Show(true);
  Seconds(0.6);
  // Forgets the opening's entries, so the journal holds nothing but the closing.
  journal.clear();

  s->Close(true);
  // Halfway through the last animation's 0.3 s; the view still counts as shown until the whole
  // chain has run back.
  Seconds(0.15);
  EXPECT_LT(X(s->anims[2]), 100);
  EXPECT_FLOAT_EQ(X(s->anims[0]), 100) << "the first animation waits for the last";
  EXPECT_TRUE(s->IsShow());

  // At 0.4 s the last animation is back at 0 and the first is 0.1 s into its way back.
  Seconds(0.25);
  EXPECT_FLOAT_EQ(X(s->anims[2]), 0);
  EXPECT_LT(X(s->anims[0]), 100);
  EXPECT_TRUE(journal.empty());

  Seconds(0.2);
  EXPECT_FLOAT_EQ(X(s->anims[0]), 0);
  EXPECT_FALSE(s->IsShow());
  EXPECT_THAT(journal, ElementsAre("S.AfterClose"));
}

TEST_F(ViewsTest, WithoutAnAnimationToPlayAViewOpensAndClosesAtOnce) {
  struct Case {
    const char* name;
    std::vector<float> anims;
    bool playAnim;
  };
  const Case cases[] = {
      {"no animations", {}, true},
      {"animations not asked for", {0.2f, 0.3f}, false},
      {"only empty entries", {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Screen* s = MakeView<Screen>("S", c.anims);
    s->beforeShowCallback = [&] { Note("beforeShowCallback"); };
    s->afterShowCallback = [&] { Note("afterShowCallback"); };

    s->Show(c.playAnim);
    // With nothing to wait for, both callbacks run within Show, while the view's own two hooks
    // come with the next frame.
    EXPECT_THAT(journal, ElementsAre("beforeShowCallback", "afterShowCallback"));
    Frame();
    EXPECT_THAT(journal, ElementsAre("beforeShowCallback", "afterShowCallback", "S.BeforeShow", "S.AfterShow"));
    s->Close(c.playAnim);
    EXPECT_FALSE(s->IsShow());
    // Closing needs no frame at all: AfterClose is noted before Close returns.
    EXPECT_EQ(journal.back(), "S.AfterClose");
    for (const auto& anim : s->anims) {
      if (anim) {
        EXPECT_EQ(X(anim), 0) << "nothing moved";
      }
    }
  }
}

TEST_F(ViewsTest, AnAnimatedCloseStopsTheOpeningAndHappensOnce) {
  Screen* s = MakeView<Screen>("S", {0.2f, 0.3f});
  int afterShows = 0, afterCloses = 0;
  s->afterShowCallback = [&] { ++afterShows; };
  s->afterCloseCallback = [&] { ++afterCloses; };
  s->Show(true);
  // Interrupts the opening halfway through its first animation, before the second has started.
  Seconds(0.1);

  s->Close(true);
  Seconds(0.1);
  // A second request while the view is already closing must not restart the closing or repeat its
  // callbacks.
  s->Close(true);
  // Outlasts all the animations together, so a leftover opening step would have shown itself by
  // now.
  Seconds(1);
  EXPECT_FALSE(s->IsShow());
  EXPECT_EQ(X(s->anims[1]), 0) << "the opening did not go on to its second animation";
  EXPECT_EQ(afterShows, 0);
  EXPECT_EQ(afterCloses, 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "S.AfterClose"), 1);
}

}  // namespace
}  // namespace tess::test
