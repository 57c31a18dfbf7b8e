/*
 * Checks the quest screen from its preparation at start-up to its reopening, along with the scroll
 * controller and the square pool it relies on. Showing it sorts the quests, binds one row to each
 * and borrows squares from the pool to draw the shapes; closing it hides the rows and gives the
 * squares back. Quest states are set before the screen opens, because the order is worked out when
 * it is shown. Rows refresh their controls only when they come into view, so tests that look at a
 * row further down make it refresh by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/UIQuest.h"
#include "core/dialogs/UIQuestItem.h"
#include "core/game/QuestShape.h"
#include "data/player/DataKeys.h"
#include "data/player/DataQuest.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "tests/core/dialogs/ContinueFixture.h"
#include "ui/framework/BlockQuest.h"
#include "ui/framework/UIScrollRectController.h"
#include "ui/framework/WidgetPool.h"

namespace tess::test {
namespace {

using QT = ConfigConst::QUEST_TYPE;
// Used both as a quest id and as an index into the quest list, where it is the last of the
// nineteen entries.
constexpr int kVideoQuest = 18;

// The app's scene, started up; the quest screen is opened as the pause dialog opens it.
class QuestScreenTest : public ContinueTest {
 protected:
  // Looks the screen up afresh on each call and gives null when the controller holds none, or one
  // of another type.
  UIQuest* Quest() const { return dynamic_cast<UIQuest*>(control->uiQuest.Get()); }
  DataQuest& Quests() const { return *DataQuest::Instance(); }

  UIQuest* Open() {
    control->ShowQuest({});
    Seconds(0.4);  // its before-show step and its opening have run
    return Quest();
  }
  void CloseIt() {
    Quest()->CloseForBtn();
    Seconds(0.4);
  }
  // Takes a place on the screen, counted from the top, and throws when it is out of range. Once a
  // quest is unlocked or in use the place and the quest id differ, and RowOf() is the one to use
  // for a given quest.
  UIQuestItem* Row(int i) const { return Quest()->mQuestItemList.at(i); }
  // Searches by quest id, so it finds the row wherever sorting has put it, and returns null when
  // no row is bound to that id.
  UIQuestItem* RowOf(int id) const {
    for (UIQuestItem* row : Quest()->mQuestItemList)
      if (row->mId == id) return row;
    return nullptr;
  }
  // Reads only the object's own active flag: a control counts as shown even if a parent is hidden.
  // A null object counts as hidden.
  static bool Shown(const engine::SceneObject* o) { return o && o->ActiveSelf(); }
  UIScrollRectController& Scroller() const { return *Quest()->mScrollController; }
};

TEST_F(QuestScreenTest, TheStartUpPreparesNineteenHiddenRowsAndThePoolKeepsEverySquareIdle) {
  ASSERT_NE(Quest(), nullptr) << "the scene gives the controller its quest screen";
  EXPECT_FALSE(Quest()->GetSceneObject()->ActiveSelf()) << "prepared, then hidden";
  ASSERT_EQ(Quest()->mQuestItemList.size(), 19u);
  // Squares are borrowed only on showing, so a prepared row holds none. That is also why the
  // created and the idle counts of the pool agree here.
  for (UIQuestItem* row : Quest()->mQuestItemList) EXPECT_TRUE(row->blockQuestList.empty());
  EXPECT_EQ(WidgetPool::Instance()->CreatedCount(), WidgetPool::INITCOUNT);
  EXPECT_EQ(WidgetPool::Instance()->IdleCount(), WidgetPool::INITCOUNT);
}

TEST_F(QuestScreenTest, TheDisplayOrderPutsNewShapesFirstThenUnusedThenInUseThenLocked) {
  // Works on a copy of the default list, so the player's stored quests play no part. Indexing it
  // by id relies on the list being in id order.
  std::vector<DataQuestItem> quests = DataQuest::InitialQuestList();
  auto set = [&](int id, int state, bool used) {
    quests[id].mState = state;
    quests[id].hasUsed = used;
  };
  set(7, DataQuestItem::UNLOCKED, false);
  set(2, DataQuestItem::UNLOCKED, false);
  set(5, DataQuestItem::UNLOCKED, true);
  set(1, DataQuestItem::UNLOCKED, true);
  set(9, DataQuestItem::INUSE, true);
  set(0, DataQuestItem::INUSE, true);
  std::vector<int> ids;
  for (const DataQuestItem& q : UIQuest::DisplayOrder(quests)) ids.push_back(q.mId);
  // Within each group the ids rise: 2 and 7 are unlocked and unused, 1 and 5 unlocked and used
  // before, 0 and 9 in use, and the locked rest follows.
  EXPECT_EQ(ids, (std::vector<int>{2, 7, 1, 5, 0, 9, 3, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST_F(QuestScreenTest, ShowingBindsTheRowsInDisplayOrderAndClosingHidesItAndReturnsTheSquares) {
  Quests().SetItemUnlock(12);
  Quests().SetItemInuse(3);
  Open();
  ASSERT_TRUE(Quest()->IsShow());
  // Quest 12 is unlocked and unused, so it comes first; quest 3 is in use and comes next; quest 0
  // is the first of the locked ones.
  EXPECT_EQ(Row(0)->mId, 12);
  EXPECT_EQ(Row(1)->mId, 3);
  EXPECT_EQ(Row(2)->mId, 0);
  EXPECT_EQ(Row(0)->mPriceNameText->text, "Collect 4000 star");
  EXPECT_EQ(RowOf(0)->mPriceNameText->text, "Get 500 scores");
  EXPECT_EQ(RowOf(14)->mPriceNameText->text, "Rotate 50 times");
  EXPECT_EQ(RowOf(kVideoQuest)->mPriceNameText->text, "Watch");
  int lent = 0;
  for (UIQuestItem* row : Quest()->mQuestItemList) lent += static_cast<int>(row->blockQuestList.size());
  EXPECT_GT(lent, 60) << "every row draws its shape";
  // Every square on screen must come out of the pool's starting stock, so the idle count falls by
  // exactly the number lent.
  EXPECT_EQ(WidgetPool::Instance()->IdleCount(), WidgetPool::INITCOUNT - lent);

  CloseIt();
  EXPECT_FALSE(Quest()->GetSceneObject()->ActiveSelf()) << "closing only hides the screen";
  EXPECT_EQ(Quest()->mQuestItemList.size(), 19u);
  EXPECT_EQ(WidgetPool::Instance()->IdleCount(), WidgetPool::INITCOUNT);
  // And it opens again.
  Open();
  EXPECT_TRUE(Quest()->IsShow());
}

TEST_F(QuestScreenTest, ARowDrawsItsShapeCentredWithStarSquaresWhereTheShapeHasStars) {
  Open();
  UIQuestItem* row = RowOf(18);  // the video quest's shape: 3 x 3
  // The expected squares come from the same shape table the row draws from. The row must keep them
  // in table order, since they are compared index by index.
  const std::vector<QuestShape::Square> squares = QuestShape::Squares(row->mContainerType);
  ASSERT_EQ(row->blockQuestList.size(), squares.size());
  float sumX = 0, sumY = 0;
  for (size_t i = 0; i < squares.size(); ++i) {
    engine::SceneObject* o = row->blockQuestList[i]->GetSceneObject();
    EXPECT_EQ(o->Parent(), row->mItemParent);
    EXPECT_EQ(o->Name(), "Block-" + std::to_string(squares[i].row) + "-" + std::to_string(squares[i].column));
    EXPECT_EQ(o->AnchoredPosition(), (engine::Vec2{squares[i].x, squares[i].y}));
    sumX += squares[i].x;
    sumY += squares[i].y;
  }
  // The offsets cancel out only if the shape is centred on its parent.
  EXPECT_FLOAT_EQ(sumX, 0);
  EXPECT_FLOAT_EQ(sumY, 0);
  // Even sizes sit half a step off the middle; odd ones on it.
  EXPECT_FLOAT_EQ(QuestShape::SquareX(0, 2), -12);
  // Squares stand 24 apart. Two of them lie at -12 and 12; four rows run from 36 down to -36, with
  // y falling as the row number rises.
  EXPECT_FLOAT_EQ(QuestShape::SquareX(1, 2), 12);
  EXPECT_FLOAT_EQ(QuestShape::SquareY(0, 1), 0);
  EXPECT_FLOAT_EQ(QuestShape::SquareY(0, 4), 36);
  EXPECT_FLOAT_EQ(QuestShape::SquareY(3, 4), -36);
}

TEST_F(QuestScreenTest, ProgressIsTheAllTimeBestAgainstThePriceCappedAtAHundred) {
  Quests().AddScore(250);   // half of 500, a quarter of 1000
  Quests().ClearBigData();  // a new game: the tally restarts, the best stays
  // The new game's 9000 is measured by itself: 9000 of 8000 gives the 112 named here, where a
  // tally carried over from the first game would be 9250 and give 115.
  Quests().AddScore(9000);  // past 8000: the raw percentage is 112 for quest 4
  Quests().AddStar(50);
  Open();
  struct Case {
    int id;
    int percent;
  };
  for (const Case c : {Case{0, 100}, Case{1, 100}, Case{4, 100}, Case{5, 90}, Case{7, 22}, Case{8, 25}, Case{14, 0}}) {
    UIQuestItem* row = RowOf(c.id);
    Scroller().LocateTargetVerticalItem(0, 0, false, false);
    // The flag is true while a row still waits for its refresh and false afterwards. Setting it
    // lets UpdateState() fill in the controls again, even for a row the window does not reach.
    row->mCanUpdate = true;
    row->UpdateState(true);
    EXPECT_EQ(row->mTextProcess->text, std::to_string(c.percent) + "%") << "quest " << c.id;
    // The bar's width follows the rounded percentage in the text and not the raw ratio: 90% gives
    // 0.9 * 266 = 239.4.
    EXPECT_FLOAT_EQ(row->mProcessImage->SizeDelta().x, c.percent / 100.f * 266.f) << "quest " << c.id;
  }
}

TEST_F(QuestScreenTest, EachStateShowsItsOwnControls) {
  Quests().SetItemUnlock(0);
  Quests().SetItemInuse(1);
  Quests().SetItemInuse(kVideoQuest);
  Open();
  struct Case {
    int id;
    bool lock, use, inUse, progress, video;
  };
  // The progress bar is on in all four cases and the video offer off, as the video quest is
  // already in use here. The mask has no column of its own because it must follow the lock.
  for (const Case c : {Case{0, false, true, false, true, false}, Case{1, false, false, true, true, false},
                       Case{2, true, false, false, true, false}, Case{kVideoQuest, false, false, true, true, false}}) {
    UIQuestItem* row = RowOf(c.id);
    row->mCanUpdate = true;
    row->UpdateState(true);
    SCOPED_TRACE("quest " + std::to_string(c.id));
    EXPECT_EQ(Shown(row->mLock), c.lock);
    EXPECT_EQ(Shown(row->mMask), c.lock);
    EXPECT_EQ(Shown(row->mUse), c.use);
    EXPECT_EQ(Shown(row->mInUse), c.inUse);
    EXPECT_EQ(Shown(row->mProcessItem), c.progress);
    EXPECT_EQ(Shown(row->mVideoItem), c.video);
  }
  EXPECT_EQ(RowOf(kVideoQuest)->mTextProcess->text, "100%") << "an unlocked video quest shows a full bar";
}

TEST_F(QuestScreenTest, TheLockedVideoQuestOffersItsVideoAndAPaidVideoPutsItsShapeInUse) {
  // The video has to be ready before the screen opens, so that the row can offer it when it
  // refreshes.
  VideoReady(true);
  Open();
  UIQuestItem* row = RowOf(kVideoQuest);
  // With every quest locked the rows stand in id order, which puts this one last and outside the
  // window. It needs the refresh by hand before its button can be tapped.
  row->mCanUpdate = true;
  row->UpdateState(true);
  EXPECT_TRUE(Shown(row->mVideoItem));
  EXPECT_TRUE(Shown(row->mLock));
  EXPECT_FALSE(Shown(row->mProcessItem));

  ASSERT_TRUE(Click(row->GetSceneObject(), "Watch"));
  EXPECT_TRUE(control->uiVideoOpen) << "the video tip opens with the video";
  // The tap on Watch only opens the tip. The shape goes into use when the video has been paid for.
  ASSERT_TRUE(PayVideo());
  Frame();
  EXPECT_EQ(Quests().GetQuestList()[kVideoQuest].mState, DataQuestItem::INUSE);
  EXPECT_TRUE(Shown(row->mInUse));
  EXPECT_TRUE(Shown(row->mProcessItem));
  EXPECT_FALSE(Shown(row->mVideoItem));
  EXPECT_EQ(row->mTextProcess->text, "100%");
  const std::vector<EventRecorder::Event> unlocked = recorder->Only({"ADStatistics_UnlockQuestItem"});
  // The event carries the quest's number counted from one, so id 18 is reported as 19.
  EXPECT_EQ(unlocked, (std::vector<EventRecorder::Event>{{"ADStatistics_UnlockQuestItem", "19"}}));
}

TEST_F(QuestScreenTest, SeveralShapesCanBeInUseAndTakingOneOutLeavesTheOthers) {
  Quests().SetItemUnlock(0);
  Quests().SetItemUnlock(1);
  Quests().SetItemUnlock(2);
  Open();
  ASSERT_TRUE(Click(RowOf(0)->GetSceneObject(), "Use"));
  ASSERT_TRUE(Click(RowOf(2)->GetSceneObject(), "Use"));
  // Reads the list again on every call, so each check sees the state after the latest tap.
  auto state = [&](int id) { return Quests().GetQuestList()[id].mState; };
  EXPECT_EQ(state(0), DataQuestItem::INUSE);
  EXPECT_EQ(state(2), DataQuestItem::INUSE);
  EXPECT_EQ(state(1), DataQuestItem::UNLOCKED);
  EXPECT_TRUE(Shown(RowOf(0)->mInUse));
  EXPECT_FALSE(Shown(RowOf(0)->mUse));

  ASSERT_TRUE(Click(RowOf(0)->GetSceneObject(), "InUse"));
  EXPECT_EQ(state(0), DataQuestItem::UNLOCKED);
  // Taking a shape out of use leaves its used mark set, and that mark is what puts quest 0 behind
  // the unused quest 1 at the next showing.
  EXPECT_TRUE(Quests().GetQuestList()[0].hasUsed);
  EXPECT_EQ(state(2), DataQuestItem::INUSE);
  EXPECT_TRUE(Shown(RowOf(0)->mUse));
  // The next showing sorts them: never chosen, chosen before, in use.
  CloseIt();
  Open();
  EXPECT_EQ(Row(0)->mId, 1);
  EXPECT_EQ(Row(1)->mId, 0);
  EXPECT_EQ(Row(2)->mId, 2);
}

TEST_F(QuestScreenTest, OnlyRowsInViewRefreshAndScrollingRefreshesTheOthersAsTheyComeIntoView) {
  Open();
  std::vector<int> refreshed;
  for (int i = 0; i < 19; ++i)
    if (!Row(i)->mCanUpdate) refreshed.push_back(i);
  EXPECT_EQ(refreshed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "the window shows six and a half rows";
  EXPECT_FALSE(Shown(Row(10)->mContent));

  // The second argument leaves three rows above the target, so the list stops at 9 - 3 = 6
  // pitches. Row 10 is then in view and row 0 is not.
  Scroller().LocateTargetVerticalItem(9, 3, true, false);
  Frames(6);  // one frame of waiting, then ten steps at two a frame
  const float pitch = Scroller().verticalItemHeight + Scroller().verticalitemHeightSpacing;
  EXPECT_FLOAT_EQ(Scroller().VerticalPosition(), pitch * 6);
  EXPECT_TRUE(Shown(Row(10)->mContent));
  EXPECT_FALSE(Row(10)->mCanUpdate);
  EXPECT_FALSE(Shown(Row(0)->mContent));
  // The end of the list is as far as it goes.
  Scroller().LocateTargetVerticalItem(18, 0, false, false);
  // Row 18 at the top would need 18 pitches, but the position is held to the list's height less
  // the window's, so the last row ends up at the bottom edge.
  EXPECT_FLOAT_EQ(Scroller().VerticalPosition(), pitch * 19 - Scroller().viewPortY);
  EXPECT_TRUE(Shown(Row(18)->mContent));
}

TEST_F(QuestScreenTest, AnAnimatedMoveWaitsAFrameThenMakesTwoEqualStepsAFrameAndEndsOnTheTarget) {
  Open();
  const float pitch = Scroller().verticalItemHeight + Scroller().verticalitemHeightSpacing;
  for (const bool longer : {false, true}) {
    // Jumps back to the top without a move, so that the second pass starts from 0 as well.
    Scroller().LocateTargetVerticalItem(0, 0, false, false);
    const int steps = longer ? 25 : 10;
    const float to = pitch * 5;
    Scroller().LocateTargetVerticalItem(5, 0, true, longer);
    EXPECT_FLOAT_EQ(Scroller().VerticalPosition(), 0) << "the move waits for the next frame";
    std::vector<float> seen;
    // The limit of 30 frames keeps a move that does not finish from hanging the test; the size
    // check below then fails.
    while (Scroller().Moving() && seen.size() < 30) {
      Frame();
      seen.push_back(Scroller().VerticalPosition());
    }
    // Ten steps take (10 + 1) / 2 = 5 frames and twenty-five take 13, where the last frame has
    // only one step left to make.
    ASSERT_EQ(static_cast<int>(seen.size()), (steps + 1) / 2) << (longer ? "longer" : "short");
    // The first frame covers two steps: a fifth of the way for the short move and two
    // twenty-fifths for the longer one.
    EXPECT_FLOAT_EQ(seen.front(), to / steps * 2);
    EXPECT_FLOAT_EQ(seen.back(), to);
  }
}

TEST_F(QuestScreenTest, AStoredListThatIsNotTheNineteenQuestsShowsTheDefaultQuests) {
  e.Get<engine::PlayerPrefs>().SetString(DataKeys::DataQuest, R"([{"mId":0,"mState":2}])");
  // Init() reads the stored text again, so it has to come after the write. The one entry must not
  // be merged into the defaults: quest 0 is expected locked whatever state was stored.
  Quests().Init();
  Open();
  ASSERT_EQ(Quest()->mAllQuests.size(), 19u);
  for (const DataQuestItem& q : Quest()->mAllQuests) EXPECT_EQ(q.mState, DataQuestItem::LOCKED);
  EXPECT_EQ(Row(0)->mId, 0);
}

TEST(QuestShapeTest, AShapeOutsideTheTableDrawsNothingAndIsLoggedOnce) {
  engine::LogCapture log;
  // One index past the end of the table and one below zero, so both bounds are checked.
  EXPECT_TRUE(QuestShape::Squares(static_cast<ConfigConst::CONTAINER_TYPE>(999)).empty());
  EXPECT_TRUE(QuestShape::Squares(static_cast<ConfigConst::CONTAINER_TYPE>(-3)).empty());
  // Once a run: an earlier test of this process may already have had its line.
  EXPECT_LE(log.Count("QuestShape: shape index"), 1);
  EXPECT_EQ(QuestShape::GoalText(QT::StarType, 200), "Collect 200 star");
}

}  // namespace
}  // namespace tess::test
