/*
 * Checks day differences, clock-style text and Unix stamps. Most inputs are built from local
 * calendar fields and compared with values built the same way, so the expectations name no time
 * zone.
 */
#include "sdk/util/TimerUtils.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace KV {
namespace {

TEST(TimerUtilsTest, CompareIntervalDaysCountsCalendarDates) {
  // The time of day is ignored: two minutes across midnight count as 1, nearly 24 hours within one
  // date as 0. An earlier date gives a negative count. December 31 to March 1 is 31 + 28 + 1 = 60.
  struct Case {
    DateTime from, date;
    int days;
  } cases[] = {
      {TimerUtils::LocalDateTime(2026, 3, 9, 23, 59), TimerUtils::LocalDateTime(2026, 3, 10, 0, 1), 1},
      {TimerUtils::LocalDateTime(2026, 3, 10, 0, 1), TimerUtils::LocalDateTime(2026, 3, 10, 23, 59), 0},
      {TimerUtils::LocalDateTime(2026, 3, 10, 8, 0), TimerUtils::LocalDateTime(2026, 3, 9, 23, 0), -1},
      {TimerUtils::LocalDateTime(2025, 12, 31, 12), TimerUtils::LocalDateTime(2026, 3, 1, 1), 60},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimerUtils::CompareIntervalDays(c.from, c.date), c.days)
        << TimerUtils::FormatDateTime(c.from, "yyyy-MM-dd HH:mm") << " -> "
        << TimerUtils::FormatDateTime(c.date, "yyyy-MM-dd HH:mm");
    EXPECT_TRUE(TimerUtils::IsDateTimeIntervalDays(c.from, c.date, c.days));
  }
}

TEST(TimerUtilsTest, CompareIntervalDaysLogsBothDates) {
  engine::LogCapture log;
  TimerUtils::CompareIntervalDays(TimerUtils::LocalDateTime(2026, 3, 9, 23, 59),
                                  TimerUtils::LocalDateTime(2026, 3, 10, 0, 1));
  EXPECT_TRUE(log.Contains("[KV] CompareDateTimeIntervalDays from:2026-03-09 23:59:00,data:2026-03-10 00:01:00,days:1"));
}

TEST(TimerUtilsTest, FormatTimeShowsHoursOnlyWhenThereAreSome) {
  // Whole days are dropped before the hours are judged: 90000 s is 25 h and shows as 01:00:00,
  // while 86400 s is exactly one day, leaves no hours and shows as 00:00.
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"}, {59, "00:59"}, {61, "01:01"}, {3599, "59:59"}, {3600, "01:00:00"}, {90000, "01:00:00"},
      {86399, "23:59:59"}, {86400, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimerUtils::FormatTime(c.seconds), c.text) << c.seconds << " s";
}

TEST(TimerUtilsTest, StampsAreWholeSecondsSinceTheEpoch) {
  using namespace std::chrono;
  EXPECT_EQ(TimerUtils::DateTimeToUnixTimeStamp(TimerUtils::unixTimeStampStart + seconds(1700000000) + milliseconds(999)),
            1700000000);
  const int32_t now = TimerUtils::GetTimeStamp();
  const auto expected = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  // The clock is read twice, so a second may tick over in between; a difference of 1 is accepted.
  EXPECT_LE(std::abs(now - expected), 1);
}

TEST(TimerUtilsTest, StampToDateTimeDropsWhatTheFormatHides) {
  const DateTime moment = TimerUtils::LocalDateTime(2026, 7, 4, 15, 42, 17);
  const int64_t stamp = TimerUtils::DateTimeToUnixTimeStamp(moment);
  EXPECT_EQ(TimerUtils::UnixTimeStampToDateTime(stamp, ""), moment);
  // The moment is 15:42:17. The short form falls back to midnight of that date, and the minute
  // format below loses only the 17 seconds.
  EXPECT_EQ(TimerUtils::UnixTimeStampToShortDateTime(stamp), TimerUtils::LocalDateTime(2026, 7, 4));
  EXPECT_EQ(TimerUtils::UnixTimeStampToDateTime(stamp, "yyyy-MM-dd HH:mm"), TimerUtils::LocalDateTime(2026, 7, 4, 15, 42));
}

}  // namespace
}  // namespace KV
