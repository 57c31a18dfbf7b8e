/*
 * Checks the quest list and the tallies that unlock it. Star, score and rotate gains feed running
 * tallies, a tally that reaches the price of a locked quest of its type unlocks that quest, and
 * the gain call returns it. Score gains also finish levels, at most one per game, until
 * ClearBigData starts the next game. List and tallies are stored as JSON in the prefs, so several
 * tests relaunch to prove that a change was written and can be read again.
 */
#include "data/player/DataQuest.h"

#include <gtest/gtest.h>

#include "data/player/DataKeys.h"
#include "engine/base/Log.h"
#include "tests/data/DataFixture.h"

namespace tess {
namespace {

using CT = ConfigConst::CONTAINER_TYPE;
using QT = ConfigConst::QUEST_TYPE;

class DataQuestTest : public test::DataTest {
 protected:
  DataQuest& Quests() { return *DataQuest::Instance(); }
  BigData& Tallies() { return Quests().GetBigData(); }
  // Ids start at 0, so -1 can stand for "nothing was unlocked".
  static int IdOf(const std::optional<DataQuestItem>& item) { return item ? item->mId : -1; }
  // Indexes the list by quest id, which works because each quest sits at the position equal to its
  // mId.
  int State(int id) { return Quests().GetQuestList()[id].mState; }
};

TEST_F(DataQuestTest, AFreshInstallStoresTheInitialListAndZeroTallies) {
  const auto& list = Quests().GetQuestList();
  ASSERT_EQ(list.size(), 19u);
  struct Row {
    int id;
    CT shape;
    QT type;
    int price;
  };
  // The first and last quest of each type, plus quest 5, pin the borders between the types: score
  // 0 to 7, star 8 to 13, rotate 14 to 17, video 18.
  const Row rows[] = {{0, CT::R1_1, QT::ScoreType, 500},   {5, CT::R5_4, QT::ScoreType, 10000},
                      {7, CT::R5_6, QT::ScoreType, 40000}, {8, CT::R4_2, QT::StarType, 200},
                      {13, CT::R6_1, QT::StarType, 10000}, {14, CT::R4_3, QT::RotateType, 50},
                      {17, CT::R6_2, QT::RotateType, 400}, {18, CT::R9_1, QT::VideoType, 0}};
  for (const Row& row : rows) {
    const DataQuestItem& item = list[row.id];
    EXPECT_EQ(item.mId, row.id);
    EXPECT_EQ(item.mContainerType, row.shape) << "quest " << row.id;
    EXPECT_EQ(item.mQuestType, row.type) << "quest " << row.id;
    EXPECT_EQ(item.mPrice, row.price) << "quest " << row.id;
    EXPECT_EQ(item.mState, DataQuestItem::LOCKED);
    EXPECT_FALSE(item.hasUsed);
  }
  const std::string stored = Stored(DataKeys::DataQuest);
  // The first 86 characters are the opening bracket, quest 0 and the comma after it. Enums are
  // stored as their numbers, so renumbering one would change the meaning of saved lists.
  EXPECT_EQ(stored.substr(0, 86), R"([{"mId":0,"mState":0,"mContainerType":18,"mQuestType":2,"mPrice":500,"hasUsed":false},)");
  EXPECT_EQ(Stored(DataKeys::BigData),
            R"({"collectstar":0,"collectscore":0,"collectrotate":0,"collectrocket":0,"collectbomb":0,)"
            R"("maxStar":0,"maxScore":0,"maxRotate":0,"maxLevel":0,"useRocket":0,"useBomb":0,)"
            R"("mFinishCurrentlevel":false})");
}

TEST_F(DataQuestTest, ATallyReachingThePriceExactlyUnlocksTheQuest) {
  struct Case {
    const char* feed;
    std::optional<DataQuestItem> (DataQuest::*add)(int);
    int below;  // a tally one short of the first goal
    int questId;
  };
  // Each tally is one short of the first price of its type: 199 of 200, 49 of 50, 499 of 500.
  // Adding 1 then lands exactly on the price, which fails if the comparison is strict. The three
  // feeds keep separate tallies, so the cases can share one DataQuest.
  const Case cases[] = {{"star", &DataQuest::AddStar, 199, 8},
                        {"rotate", &DataQuest::AddRotate, 49, 14},
                        {"score", &DataQuest::AddScore, 499, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(IdOf((Quests().*c.add)(c.below)), -1) << c.feed;
    const auto item = (Quests().*c.add)(1);
    EXPECT_EQ(IdOf(item), c.questId) << c.feed;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->mState, DataQuestItem::UNLOCKED);
    EXPECT_FALSE(item->hasUsed);
  }
}

TEST_F(DataQuestTest, OneScoreGainUnlocksOneQuestAndTheNextGainTheNext) {
  // 7900 points meets the goals of quests 0..3; each call hands out one.
  EXPECT_EQ(IdOf(Quests().AddScore(7900)), 0);
  // A gain of 0 leaves the tally alone but still runs the unlock check, so the remaining quests
  // come out one by one in id order.
  for (int expected : {1, 2, 3}) EXPECT_EQ(IdOf(Quests().AddScore(0)), expected);
  EXPECT_EQ(IdOf(Quests().AddScore(0)), -1);

  EXPECT_EQ(IdOf(Quests().AddScore(2200)), 4) << "10100 passes 8000 and 10000 but unlocks only the first";
  EXPECT_EQ(State(5), DataQuestItem::LOCKED);
  EXPECT_EQ(IdOf(Quests().AddScore(10)), 5);
  EXPECT_EQ(IdOf(Quests().AddScore(10)), -1) << "an unlocked quest is never handed out again";
  // 7900 + 2200 + 10 + 10; the zero gains add nothing.
  EXPECT_EQ(Tallies().collectscore, 10120);
  EXPECT_EQ(Tallies().maxScore, 10120);
}

TEST_F(DataQuestTest, QuestsInUseOrUnlockedStayOutAndTheVideoQuestIsNeverEarned) {
  // Quest 8 costs 200, so 250 stars would unlock it if it were still locked.
  Quests().SetItemInuse(8);
  EXPECT_EQ(IdOf(Quests().AddStar(250)), -1) << "quest 8 is in use and 400 is not met yet";
  EXPECT_EQ(IdOf(Quests().AddStar(1000000)), 9);
  // Thirty rounds are more than the 19 quests, so with one unlock per call every quest that can be
  // earned has had its turn before the states are checked.
  for (int i = 0; i < 30; ++i) {
    Quests().AddStar(0);
    Quests().AddScore(100000);
    Quests().AddRotate(100000);
  }
  EXPECT_EQ(State(8), DataQuestItem::INUSE);
  EXPECT_EQ(State(18), DataQuestItem::LOCKED);
}

TEST_F(DataQuestTest, UseStatesAndTheDealersQuestionSurviveARelaunch) {
  Quests().SetItemUnlock(14);
  EXPECT_FALSE(Quests().GetQuestItemUnlock(CT::R4_3)) << "only a shape in use joins the deal";
  Quests().SetItemInuse(14);
  EXPECT_TRUE(Quests().GetQuestItemUnlock(CT::R4_3));
  Quests().SetItemInuse(18);
  // After SetItemUse the quest is back to UNLOCKED with hasUsed set, so its shape leaves the deal
  // again.
  Quests().SetItemUse(18);
  Relaunch();
  EXPECT_TRUE(Quests().GetQuestItemUnlock(CT::R4_3));
  EXPECT_FALSE(Quests().GetQuestItemUnlock(CT::R9_1));
  const DataQuestItem& video = Quests().GetQuestList()[18];
  EXPECT_EQ(video.mState, DataQuestItem::UNLOCKED);
  EXPECT_TRUE(video.hasUsed);
  EXPECT_FALSE(Quests().GetQuestItemUnlock(CT::T1_1));
}

TEST_F(DataQuestTest, AnUnknownQuestIdIsIgnored) {
  // Creates the instance first, so the initial list is already stored when the snapshot is taken.
  Quests();
  engine::LogCapture log;
  const std::string before = Stored(DataKeys::DataQuest);
  // Ids run from 0 to 18, so 19 and -1 lie just outside either end.
  Quests().SetItemInuse(19);
  Quests().SetItemUnlock(-1);
  EXPECT_EQ(Stored(DataKeys::DataQuest), before);
  EXPECT_EQ(log.Count("no quest"), 2);
}

TEST_F(DataQuestTest, ClearBigDataEndsTheGameTalliesAndKeepsTheMaxima) {
  Quests().AddStar(12);
  // 450 points also pass the first level goal of 400. That sets the finish flag ClearBigData must
  // reset, and raises maxLevel to 1, which must survive.
  Quests().AddScore(450);
  Quests().AddRotate(3);
  Quests().AddRocket(1);
  Quests().AddBomb(2);
  Quests().UseRocket();
  Quests().UseBomb();
  Quests().ClearBigData();
  Relaunch();

  const BigData& b = Tallies();
  EXPECT_EQ(b.collectstar + b.collectscore + b.collectrotate + b.collectrocket + b.collectbomb, 0);
  EXPECT_EQ(b.useRocket + b.useBomb, 0);
  EXPECT_FALSE(b.mFinishCurrentlevel);
  EXPECT_EQ(b.maxStar, 12);
  EXPECT_EQ(b.maxScore, 450);
  EXPECT_EQ(b.maxRotate, 3);
  // 450 would meet the second level's goal too, but one game finishes one level.
  EXPECT_EQ(b.maxLevel, 1);
}

TEST_F(DataQuestTest, PropTalliesCount) {
  Quests().AddRocket(1);
  Quests().AddRocket(1);
  Quests().AddBomb(1);
  Quests().UseBomb();
  Relaunch();
  EXPECT_EQ(Tallies().collectrocket, 2);
  EXPECT_EQ(Tallies().collectbomb, 1);
  EXPECT_EQ(Tallies().useBomb, 1);
  EXPECT_EQ(Tallies().useRocket, 0);
}

TEST_F(DataQuestTest, ALevelIsFinishedOncePerGame) {
  engine::LogCapture log;
  // The first level's goal is 400, so this stops one point short.
  Quests().AddScore(399);
  EXPECT_FALSE(log.Contains("win at = "));
  Quests().AddScore(1);
  EXPECT_TRUE(log.Contains("win at = 0"));
  EXPECT_TRUE(log.Contains("[KV.ANALYTICS] FinishLevel level01: 0 ,level02: ,score: 0"));
  // maxLevel counts finished levels and so is also the index of the next one: the log names level
  // 0 while maxLevel becomes 1.
  EXPECT_EQ(Tallies().maxLevel, 1);
  EXPECT_TRUE(Tallies().mFinishCurrentlevel);

  Quests().AddScore(5000);  // far past level 1's 450, same game
  EXPECT_EQ(log.Count("win at = "), 1);
  EXPECT_EQ(Tallies().maxLevel, 1);

  // Resets the score and the finish flag but keeps maxLevel at 1, so the next goal is level 1's
  // 450, counted from zero.
  Quests().ClearBigData();  // a fresh game
  Quests().AddScore(449);
  EXPECT_EQ(log.Count("win at = "), 1);
  Quests().AddScore(1);
  EXPECT_TRUE(log.Contains("win at = 1"));
  EXPECT_EQ(Tallies().maxLevel, 2);
}

TEST_F(DataQuestTest, AHugeTallySaturatesInsteadOfWrapping) {
  Quests().AddStar(2147483000);
  // The true sum, 4294966000, does not fit in an int; the tally stops at 2147483647.
  Quests().AddStar(2147483000);
  EXPECT_EQ(Tallies().collectstar, 2147483647);
  Relaunch();
  EXPECT_EQ(Tallies().maxStar, 2147483647) << "the stored record is still readable";
}

TEST_F(DataQuestTest, PropTalliesNearTheLimitSaturateAndTheAllTimeMaximaSurvive) {
  // The collected props start 7 below the int limit, so adding 10 would pass it by 3. The use
  // counts are already at the limit, where a single use must change nothing.
  Store(DataKeys::BigData, R"({"collectscore":600,"maxScore":600,"collectrocket":2147483640,)"
                           R"("collectbomb":2147483640,"useRocket":2147483647,"useBomb":2147483647})");
  Relaunch();
  Quests().AddRocket(10);
  Quests().AddBomb(2147483647);
  Quests().UseRocket();
  Quests().UseBomb();
  Relaunch();
  EXPECT_EQ(Tallies().collectrocket, 2147483647);
  EXPECT_EQ(Tallies().collectbomb, 2147483647);
  EXPECT_EQ(Tallies().useRocket, 2147483647);
  EXPECT_EQ(Tallies().useBomb, 2147483647);
  // 600 comes from the stored text, so seeing it here proves the record was parsed and not
  // replaced by a new one.
  EXPECT_EQ(Tallies().maxScore, 600) << "the stored record is still readable";
}

}  // namespace
}  // namespace tess
