#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/util/TimerUtils.h"

namespace KV {

// Retention events for a host game that wants them: the first start, the number of completed
// games (with milestones) and the day of return since the first start. Each milestone goes out
// once per installation: the stored bool under the event's own name says it was sent, and it is
// stored before the event goes. Events go through AnalyticsManager.
class KVGameAnalytics {
 public:
  static constexpr const char* PrefsKey_LastGameComplete = "LastGameComplete";
  static constexpr const char* PrefsKey_FirstGameLogin = "FirstGameLogin";

  // Reads the count, the first-start flag and the first start's time (now when none is stored
  // or the stored text is not a whole number of Unix seconds).
  KVGameAnalytics();

  // Sends "First_Game_Start" on the installation's first call and answers true; false after.
  bool LogFirstGameStart();
  // After the first start: counts one more completed game and sends its milestone, if any.
  // Answers the count (unchanged before the first start).
  int32_t LogEventGameComplete();
  // Sends the return-day milestone of today (day 2 to 6 each, then 7, 14, 30, 60, 90 by ranges),
  // once each; nothing on the first day.
  void LogEventDayLogin();
  int32_t GetLastGameComplete() const { return lastGameComplete; }

  // "MainLevel_01": the group of 500 levels a level belongs to.
  static std::string MainLevelGroupKey(int levelId);
  static std::string DailyLevelGroupKey(int levelId);
  // `format` holds "{0}" or "{0:Dn}" (n digits at least) where the number goes.
  static std::string LevelGroupKey(int levelId, std::string_view format);
  // "L00042".
  static std::string LevelIndexKey(int levelId);
  static std::string LevelIndexKey(int levelId, std::string_view format);

  DateTime firstGameLogin;
  int32_t lastGameComplete = 0;
  bool firstGameStart = false;

 private:
  // Sends `name` unless its stored bool says it went already.
  static bool SendOnce(const char* name);
  static bool SendOnce(const char* name, float value);
};

}  // namespace KV
