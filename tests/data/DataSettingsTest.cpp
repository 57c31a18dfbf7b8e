/*
 * Checks three small stores that each keep a JSON record in the prefs: the sound and music
 * switches, the play, win and launch counts, and the theme states. A record is read when its
 * instance is first asked for, and a new one is stored if none can be read. Tests therefore put
 * text in the prefs before the first Instance() call, or relaunch to read back what was written.
 */
#include <gtest/gtest.h>

#include "data/player/DataKeys.h"
#include "data/player/DataSetting.h"
#include "data/player/DataStatistics.h"
#include "data/player/DataTheme.h"
#include "engine/base/Log.h"
#include "tests/data/DataFixture.h"

namespace tess {
namespace {

using DataSettingsTest = test::DataTest;

TEST_F(DataSettingsTest, SettingsStartOnAndKeepEachSwitch) {
  DataSetting& setting = *DataSetting::Instance();
  EXPECT_TRUE(setting.GetGameSound());
  EXPECT_TRUE(setting.GetGameMusic());
  EXPECT_EQ(Stored(DataKeys::DataSettingSave), R"({"sound":true,"music":true})");

  setting.SetGameMusic(false);
  Relaunch();
  EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
  EXPECT_FALSE(DataSetting::Instance()->GetGameMusic());
  DataSetting::Instance()->SetGameSound(false);
  EXPECT_EQ(Stored(DataKeys::DataSettingSave), R"({"sound":false,"music":false})");
}

TEST_F(DataSettingsTest, AnExistingSettingIsNotStoredAgainAtCreation) {
  // Must come before the first Instance() call, which reads the record.
  Store(DataKeys::DataSettingSave, R"({"music":false})");
  EXPECT_TRUE(DataSetting::Instance()->GetGameSound()) << "a missing member keeps its new-record value";
  EXPECT_FALSE(DataSetting::Instance()->GetGameMusic());
  // The text still lacks "sound": the filled-in default lives in memory until a switch is set.
  EXPECT_EQ(Stored(DataKeys::DataSettingSave), R"({"music":false})");
}

TEST_F(DataSettingsTest, TheFirstGameStartSeesIsFirstPlay) {
  DataStatistics& stats = *DataStatistics::Instance();
  EXPECT_EQ(Stored(DataKeys::DataStatistics), R"({"isRated":false,"playtimes":0,"wintimes":0,"apptimes":0})");
  // IsFirstPlay is true while playtimes is 0, so it has to be asked before StartBattle counts the
  // game.
  EXPECT_TRUE(stats.IsFirstPlay());
  stats.StartBattle();
  EXPECT_FALSE(stats.IsFirstPlay());
  stats.OpenApp();
  stats.OpenApp();
  stats.WinBattle();
  // IsFirstWin works the other way round: it is true when wintimes is exactly 1, so it is asked
  // after WinBattle.
  EXPECT_TRUE(stats.IsFirstWin());
  stats.WinBattle();
  EXPECT_FALSE(stats.IsFirstWin());
  stats.SetRated();
  Relaunch();

  DataStatistics& again = *DataStatistics::Instance();
  EXPECT_EQ(again.playTimes(), 1);
  EXPECT_EQ(again.appTimes(), 2);
  EXPECT_EQ(again.winTimes(), 2);
  EXPECT_TRUE(again.isRated());
}

TEST_F(DataSettingsTest, CountsAtTheLimitStayThereAndTheStatisticsStayReadable) {
  // All three counts sit at the int limit. One more would overflow, and a value outside 32 bits
  // could not be read back at the next launch.
  Store(DataKeys::DataStatistics, R"({"isRated":true,"playtimes":2147483647,"wintimes":2147483647,"apptimes":2147483647})");
  Relaunch();
  DataStatistics::Instance()->StartBattle();
  DataStatistics::Instance()->WinBattle();
  DataStatistics::Instance()->OpenApp();
  Relaunch();
  EXPECT_EQ(Stored(DataKeys::DataStatistics),
            R"({"isRated":true,"playtimes":2147483647,"wintimes":2147483647,"apptimes":2147483647})");
  EXPECT_FALSE(DataStatistics::Instance()->IsFirstPlay());
}

TEST_F(DataSettingsTest, UnreadableStatisticsAreLoggedAndStartAgain) {
  // One member of the wrong type discards the whole record, and the new record overwrites the
  // stored text.
  Store(DataKeys::DataStatistics, R"({"playtimes":"many"})");
  engine::LogCapture log;
  EXPECT_TRUE(DataStatistics::Instance()->IsFirstPlay());
  EXPECT_TRUE(log.Contains("InitData exception = member \"playtimes\" is not a 32-bit int"));
  EXPECT_EQ(Stored(DataKeys::DataStatistics), R"({"isRated":false,"playtimes":0,"wintimes":0,"apptimes":0})");
}

TEST_F(DataSettingsTest, ThemesStartWithTheFirstCurrent) {
  DataTheme& theme = *DataTheme::Instance();
  // Thirty themes, one number each: 2 is the current theme and 0 a locked one.
  EXPECT_EQ(Stored(DataKeys::DataThemeName), "[2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(theme.GetCurrentThemeId(), 0);
  EXPECT_EQ(theme.GetDataThemeState(0), DataTheme::CURRENT);
  // One past the last index; the answer is LOCKED, with no read outside the list.
  EXPECT_EQ(theme.GetDataThemeState(30), DataTheme::LOCKED);
}

TEST_F(DataSettingsTest, SetDataThemeKeepsOneCurrentTheme) {
  struct Step {
    int index, state;
    int expectedCurrent;
    std::vector<std::pair<int, int>> expectedStates;  // index, state
  };
  // The steps build on each other. Making theme 3 current lowers theme 0 from 2 to 1, and making
  // theme 0 current again lowers theme 3 to 1. Setting theme 5 to 1 leaves the current theme
  // alone.
  const Step steps[] = {
      {3, 2, 3, {{0, 1}, {3, 2}}},
      {5, 1, 3, {{0, 1}, {3, 2}, {5, 1}}},
      {0, 2, 0, {{0, 2}, {3, 1}, {5, 1}}},
      {0, 0, 0, {{0, 0}, {3, 1}}},  // no current theme left: 0 is answered
  };
  DataTheme& theme = *DataTheme::Instance();
  for (const Step& s : steps) {
    theme.SetDataTheme(s.index, s.state);
    EXPECT_EQ(theme.GetCurrentThemeId(), s.expectedCurrent) << "after SetDataTheme(" << s.index << ", " << s.state << ")";
    for (auto [index, state] : s.expectedStates)
      EXPECT_EQ(theme.GetDataThemeState(index), state) << "theme " << index << " after SetDataTheme(" << s.index << ", " << s.state << ")";
  }
  Relaunch();
  EXPECT_EQ(DataTheme::Instance()->GetDataThemeState(3), 1);
  EXPECT_EQ(DataTheme::Instance()->GetDataThemeState(5), 1);
}

TEST_F(DataSettingsTest, AThemeOutsideTheListIsIgnored) {
  DataTheme& theme = *DataTheme::Instance();
  engine::LogCapture log;
  theme.SetDataTheme(30, 2);
  theme.SetDataTheme(-1, 1);
  // The index is valid here, but states end at 2.
  theme.SetDataTheme(4, 3);
  EXPECT_EQ(log.Count("DataTheme: ignoring"), 3);
  // The list still equals the initial one, so a refused call changes no entry, not even the
  // current theme.
  EXPECT_EQ(theme.GetDataThemes(), DataTheme::InitialThemes());
}

}  // namespace
}  // namespace tess
