/*
 * Converts between instants, 32-bit Unix stamps, local calendar fields and text. Calendar work
 * passes through ToLocal and FromLocal, so results depend on the device's time zone. One token
 * table drives both the printing of dates and the choice of fields that a format keeps. Day
 * differences are counted between local dates, not in elapsed hours.
 */
#include "sdk/util/TimerUtils.h"

#include <fmt/format.h>

#include <ctime>

#include "sdk/util/KVLog.h"

namespace KV {
namespace {

std::tm ToLocal(DateTime dt) {
  const std::time_t t = std::chrono::system_clock::to_time_t(dt);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// Takes a copy because mktime rewrites the fields it is given, bringing those out of range back
// into it.
DateTime FromLocal(std::tm local) {
  local.tm_isdst = -1;  // let the zone rules decide for that date
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Puts the local date on a plain day scale, so a day of 23 or 25 hours at a clock change still
// counts as one.
std::chrono::sys_days CalendarDate(DateTime dt) {
  const std::tm local = ToLocal(dt);
  return std::chrono::sys_days{std::chrono::year{local.tm_year + 1900} /
                               std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
                               std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

// Two digits at least, with the sign in front, as a negative count-down would print.
std::string D2(int64_t v) { return v < 0 ? fmt::format("-{:02d}", -v) : fmt::format("{:02d}", v); }

struct Token {
  std::string_view text;
  int width;
};
// The order matters: KeepShownFields uses a token's index here as its place in shown, from 0 for
// yyyy to 5 for ss.
constexpr Token kTokens[] = {{"yyyy", 4}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}};

// Near the end substr returns a shorter piece, which matches no token. The result points into
// kTokens, which lets callers work out its index.
const Token* TokenAt(std::string_view format, size_t at) {
  for (const Token& t : kTokens)
    if (format.substr(at, t.text.size()) == t.text) return &t;
  return nullptr;
}

int FieldOf(const std::tm& tm, std::string_view token) {
  if (token == "yyyy") return tm.tm_year + 1900;
  if (token == "MM") return tm.tm_mon + 1;
  if (token == "dd") return tm.tm_mday;
  if (token == "HH") return tm.tm_hour;
  if (token == "mm") return tm.tm_min;
  return tm.tm_sec;
}

// What reading the printed text back keeps: the fields the format shows.
std::tm KeepShownFields(const std::tm& local, std::string_view format) {
  const std::tm today = ToLocal(std::chrono::system_clock::now());
  bool shown[6] = {};
  for (size_t i = 0; i < format.size();) {
    if (const Token* t = TokenAt(format, i)) {
      shown[t - kTokens] = true;
      i += t->text.size();
    } else {
      ++i;
    }
  }
  const bool anyDate = shown[0] || shown[1] || shown[2];
  std::tm out{};
  // For 2024-05-17 13:45, "yyyy" gives 2024-01-01 at midnight and "HH:mm" gives today at 13:45.
  // Once a date token is shown, a hidden month or day falls back to the first, but a hidden year
  // is still this year's.
  out.tm_year = shown[0] ? local.tm_year : today.tm_year;
  out.tm_mon = shown[1] ? local.tm_mon : (anyDate ? 0 : today.tm_mon);
  out.tm_mday = shown[2] ? local.tm_mday : (anyDate ? 1 : today.tm_mday);
  out.tm_hour = shown[3] ? local.tm_hour : 0;
  out.tm_min = shown[4] ? local.tm_min : 0;
  out.tm_sec = shown[5] ? local.tm_sec : 0;
  return out;
}

void LogInterval(DateTime from, DateTime date, int days) {
  KVLog::Debug(fmt::format("CompareDateTimeIntervalDays from:{},data:{},days:{}",
                           TimerUtils::FormatDateTime(from, "yyyy-MM-dd HH:mm:ss"),
                           TimerUtils::FormatDateTime(date, "yyyy-MM-dd HH:mm:ss"), days));
}

// From 23:59 on one day to 00:01 on the next is 1, though only two minutes passed.
int IntervalDays(DateTime from, DateTime date) {
  return static_cast<int>((CalendarDate(date) - CalendarDate(from)).count());
}

}  // namespace

int32_t TimerUtils::GetTimeStamp() { return DateTimeToUnixTimeStamp(std::chrono::system_clock::now()); }

int32_t TimerUtils::GetUnixTime() { return GetTimeStamp(); }

int32_t TimerUtils::DateTimeToUnixTimeStamp(DateTime dt) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(dt - unixTimeStampStart).count();
  return static_cast<int32_t>(seconds);
}

DateTime TimerUtils::UnixTimeStampToDateTime(int64_t seconds, std::string_view format) {
  const DateTime dt = unixTimeStampStart + std::chrono::seconds(seconds);
  // An empty format returns the exact instant, with no trip through local time.
  if (format.empty()) return dt;
  return FromLocal(KeepShownFields(ToLocal(dt), format));
}

DateTime TimerUtils::UnixTimeStampToShortDateTime(int64_t seconds) {
  return UnixTimeStampToDateTime(seconds, "MM/dd/yyyy");
}

int TimerUtils::CompareIntervalDays(DateTime from, DateTime date) {
  const int days = IntervalDays(from, date);
  LogInterval(from, date, days);
  return days;
}

bool TimerUtils::IsDateTimeIntervalDays(DateTime from, DateTime date, int interval) {
  return CompareIntervalDays(from, date) == interval;
}

std::string TimerUtils::FormatTime(int64_t seconds) {
  // The remainder by 24 drops whole days: 3661 and 90061 both print "01:01:01", and 86400 prints
  // "00:00". Each part of a negative input carries its own sign, so -65 prints "-01:-05".
  const int64_t hours = seconds / 3600 % 24;
  const int64_t minutes = seconds / 60 % 60;
  const int64_t secs = seconds % 60;
  if (hours != 0) return D2(hours) + ":" + D2(minutes) + ":" + D2(secs);
  return D2(minutes) + ":" + D2(secs);
}

DateTime TimerUtils::LocalDateTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  return FromLocal(local);
}

std::string TimerUtils::FormatDateTime(DateTime dt, std::string_view format) {
  const std::tm local = ToLocal(dt);
  std::string out;
  for (size_t i = 0; i < format.size();) {
    if (const Token* t = TokenAt(format, i)) {
      // The inner braces take the token's width, so month 5 prints as "05".
      out += fmt::format("{:0{}d}", FieldOf(local, t->text), t->width);
      i += t->text.size();
    } else {
      out += format[i++];
    }
  }
  return out;
}

}  // namespace KV
