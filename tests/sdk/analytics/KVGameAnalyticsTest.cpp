/*
 * Exercises the tracker that turns stored play counts and dates into analytics calls, with a
 * recorder standing where a service would be. The tracker's progress lives in the player prefs, so
 * a test plays a later session by building a new tracker, with or without a relaunch, over the
 * same store. Take both returns and discards the recorded calls, so each expectation covers just
 * what happened since the previous Take.
 */
#include "sdk/analytics/KVGameAnalytics.h"

#include <gtest/gtest.h>

#include <chrono>

#include "sdk/prefs/KVPlayerPrefs.h"
#include "sdk/util/TimerUtils.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace KV::test {
namespace {

using Calls = std::vector<std::string>;

class KVGameAnalyticsTest : public AnalyticsFixture {
 protected:
  // Whatever Init recorded is taken away here, so tests start from an empty list.
  KVGameAnalyticsTest() {
    Manager().Init({recorder});
    recorder->Take();
  }
  // Stores a first start at noon (local time) `days` calendar days before today.
  static void FirstStartDaysAgo(int days) {
    const auto now = std::chrono::system_clock::now();
    const std::string today = TimerUtils::FormatDateTime(now, "yyyy-MM-dd");
    // The day of the month minus `days` can be zero or negative, for example 3 - 5 = -2, so this
    // relies on LocalDateTime carrying into earlier months. Noon keeps the stamp on the intended
    // date even when a clock change shifts it by an hour.
    const DateTime noon = TimerUtils::LocalDateTime(std::stoi(today.substr(0, 4)), std::stoi(today.substr(5, 2)),
                                                    std::stoi(today.substr(8, 2)) - days, 12);
    KVPlayerPrefs::SaveString(KVGameAnalytics::PrefsKey_FirstGameLogin,
                              std::to_string(TimerUtils::DateTimeToUnixTimeStamp(noon)));
  }
  std::shared_ptr<CallRecorder> recorder = std::make_shared<CallRecorder>();
};

TEST_F(KVGameAnalyticsTest, TheFirstStartIsSentOncePerInstallation) {
  KVGameAnalytics tracker;
  EXPECT_EQ(tracker.LogEventGameComplete(), 0) << "no game counts before the first start";
  EXPECT_TRUE(tracker.LogFirstGameStart());
  EXPECT_FALSE(tracker.LogFirstGameStart());
  EXPECT_EQ(recorder->Take(), Calls{"OnEvent(First_Game_Start)"});
  const std::string stamp = KVPlayerPrefs::GetString(KVGameAnalytics::PrefsKey_FirstGameLogin);
  // The stamp is stored as decimal text; the slack of 5 covers the time that passes between
  // storing and comparing.
  EXPECT_NEAR(std::stoll(stamp), TimerUtils::GetUnixTime(), 5);

  // After a relaunch the manager has to be given the recorder again. The new tracker stays silent
  // because the stored stamp is found.
  Launch();
  Manager().Init({recorder});
  recorder->Take();
  KVGameAnalytics next;
  EXPECT_FALSE(next.LogFirstGameStart());
  EXPECT_TRUE(recorder->Take().empty());
}

// Counts 1, 2, 3 and 5, 10, 15, 20, 30 are milestones; from 5 on they also become custom
// dimension 01, remembered across launches. The count survives a relaunch.
TEST_F(KVGameAnalyticsTest, CompletedGamesSendTheirMilestonesOnce) {
  {
    KVGameAnalytics tracker;
    tracker.LogFirstGameStart();
    recorder->Take();
    // Four completions give three events, since 4 is no milestone.
    for (int i = 0; i < 4; ++i) tracker.LogEventGameComplete();
    EXPECT_EQ(recorder->Take(), (Calls{"OnEvent(First_Game_Complete)", "OnEvent(Game_Complete_2)",
                                       "OnEvent(Game_Complete_3)"}));
  }
  KVGameAnalytics tracker;
  EXPECT_EQ(tracker.GetLastGameComplete(), 4);
  Calls expected;
  for (int count = 5; count <= 31; ++count) {
    // The new tracker goes on from the stored 4, so its first call answers 5. Running to 31 shows
    // that the count after the last milestone sends nothing more.
    EXPECT_EQ(tracker.LogEventGameComplete(), count);
    for (const int milestone : {5, 10, 15, 20, 30})
      if (count == milestone) {
        const std::string name = "Game_Complete_" + std::to_string(milestone);
        expected.push_back("OnEvent(" + name + ")");
        expected.push_back("Dim01(" + name + ")");
      }
  }
  EXPECT_EQ(recorder->Take(), expected);
  EXPECT_TRUE(Manager().saveCustomDimension);

  // A count stored back below a milestone does not send it again.
  KVPlayerPrefs::SaveInt(KVGameAnalytics::PrefsKey_LastGameComplete, 4);
  KVGameAnalytics again;
  // The count reaches 5 a second time: the event is held back, but the custom dimension is sent
  // again.
  again.LogEventGameComplete();
  EXPECT_EQ(recorder->Take(), Calls{"Dim01(Game_Complete_5)"});
}

TEST_F(KVGameAnalyticsTest, TheReturnDaySendsItsRangesMilestoneOnceWithTheDayNumber) {
  struct Case {
    int days;
    const char* call;  // nullptr: nothing
  };
  // The rows share one store, so their order matters: a milestone sent by one row is spent for the
  // later ones. The value sent is days + 1, and the name belongs to the range it falls in: a start
  // 7 days ago is day 8 and goes out as day7_login with 8, and 88 days ago is day 89, still
  // day60_login. A start in the future, as in row -3, sends nothing.
  const Case cases[] = {{0, nullptr},
                        {-3, nullptr},
                        {1, "OnEvent(day2_login,2.000000)"},
                        {5, "OnEvent(day6_login,6.000000)"},
                        {7, "OnEvent(day7_login,8.000000)"},
                        {9, nullptr},  // day7_login went already
                        {13, "OnEvent(day14_login,14.000000)"},
                        {29, "OnEvent(day30_login,30.000000)"},
                        {88, "OnEvent(day60_login,89.000000)"},
                        {89, "OnEvent(day90_login,90.000000)"},
                        {400, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    FirstStartDaysAgo(c.days);
    KVGameAnalytics tracker;
    tracker.LogEventDayLogin();
    EXPECT_EQ(recorder->Take(), c.call ? Calls{c.call} : Calls{});
  }
}

// The number must fill the whole text, so 12x fails like abc, and the last value is too large for
// 64 bits. Each must end as silently as a start today, without an exception leaving the call.
TEST_F(KVGameAnalyticsTest, AFirstStartTimeThatIsNoNumberCountsAsToday) {
  for (const char* stored : {"", "abc", "12x", "99999999999999999999999"}) {
    SCOPED_TRACE(stored);
    KVPlayerPrefs::SaveString(KVGameAnalytics::PrefsKey_FirstGameLogin, stored);
    KVGameAnalytics tracker;
    tracker.LogEventDayLogin();
    EXPECT_TRUE(recorder->Take().empty());
  }
}

// A plain TEST is enough, as the key functions are static and get all their input as arguments.
TEST(KVGameAnalyticsKeys, LevelKeysNameTheGroupOf500AndTheIndex) {
  EXPECT_EQ(KVGameAnalytics::MainLevelGroupKey(1), "MainLevel_01");
  // Level 500 still belongs to the first main group and 501 opens the second, so the main key
  // follows (level - 1) / 500 + 1 here.
  EXPECT_EQ(KVGameAnalytics::MainLevelGroupKey(500), "MainLevel_01");
  EXPECT_EQ(KVGameAnalytics::MainLevelGroupKey(501), "MainLevel_02");
  EXPECT_EQ(KVGameAnalytics::DailyLevelGroupKey(5000), "DailyLevel_11");
  // The index is padded to five digits; a longer number is written in full, and a minus sign
  // stands before the padding without using up a place.
  EXPECT_EQ(KVGameAnalytics::LevelIndexKey(42), "L00042");
  EXPECT_EQ(KVGameAnalytics::LevelIndexKey(1234567), "L1234567");
  EXPECT_EQ(KVGameAnalytics::LevelIndexKey(-42), "L-00042");
  // Level 1200 lies in the third group, and the bare {0} takes the 3 without a leading zero.
  EXPECT_EQ(KVGameAnalytics::LevelGroupKey(1200, "World {0} of 9"), "World 3 of 9");
  EXPECT_EQ(KVGameAnalytics::LevelIndexKey(7, "no place"), "no place");
  EXPECT_EQ(KVGameAnalytics::LevelIndexKey(7, "{0:X4}"), "{0:X4}") << "only decimal places are filled";
}

}  // namespace
}  // namespace KV::test
