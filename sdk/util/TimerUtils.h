#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace KV {

// An instant; calendar fields are read in local time where an operation says so.
using DateTime = std::chrono::system_clock::time_point;

// Unix time stamps, local calendar dates and count-down texts. Date formats use the tokens
// yyyy, MM, dd, HH, mm and ss; every other character is copied as it is.
class TimerUtils {
 public:
  static constexpr DateTime unixTimeStampStart{};  // 1970-01-01 00:00:00 UTC

  // Whole seconds since unixTimeStampStart, truncated to 32 bits as stored records expect.
  static int32_t GetTimeStamp();
  static int32_t GetUnixTime();
  static int32_t DateTimeToUnixTimeStamp(DateTime dt);
  // With a format, the local time is printed with it and read back, so what the format does
  // not show is dropped (time fields become 0; a format without a date keeps today's date).
  static DateTime UnixTimeStampToDateTime(int64_t seconds, std::string_view format);
  // The local date of the stamp at midnight.
  static DateTime UnixTimeStampToShortDateTime(int64_t seconds);
  // Whole local calendar days from `from`'s date to `date`'s date; negative when `date` is earlier.
  static int CompareIntervalDays(DateTime from, DateTime date);
  static bool IsDateTimeIntervalDays(DateTime from, DateTime date, int interval);
  // "HH:mm:ss" when the hours part is not 0, else "mm:ss"; a day or more drops the days.
  static std::string FormatTime(int64_t seconds);

  // Local calendar time to an instant, and back to text.
  static DateTime LocalDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static std::string FormatDateTime(DateTime dt, std::string_view format);
};

}  // namespace KV
