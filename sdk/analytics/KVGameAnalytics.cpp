/*
 * Sends a player's retention events (first start, completion counts, return days) at most once
 * each across launches, and builds the text keys for levels and level groups. The constructor
 * loads the start flag, completion count and first-start time from the player prefs; later calls
 * keep the flag and count in step with what they save. Completions count only after
 * LogFirstGameStart has run in this or an earlier launch. Events go out through the
 * AnalyticsManager instance, when there is one.
 */
#include "sdk/analytics/KVGameAnalytics.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <optional>

#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/EventDefine.h"
#include "sdk/prefs/KVPlayerPrefs.h"
#include "sdk/util/KVLog.h"

namespace KV {
namespace {

// The whole text must be a number that fits 64 bits: "12a", " 12", an empty text and an
// overflowing one all give nullopt.
std::optional<int64_t> WholeNumber(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

void Send(const std::string& name) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnEvent(name);
}

// The return-day milestone for `days` whole days after the first start's date.
const char* DayLoginKey(int days) {
  using E = EventDefine;
  switch (days) {
    case 1: return E::Game_Day_2;
    case 2: return E::Game_Day_3;
    case 3: return E::Game_Day_4;
    case 4: return E::Game_Day_5;
    case 5: return E::Game_Day_6;
    default: break;
  }
  // Past day 6 a name holds until the next one begins: 12 whole days still give day7_login, and 13
  // give day14_login. A player who stays away longer gets only the name for the day of return.
  if (days <= 12) return E::Game_Day_7;
  if (days <= 28) return E::Game_Day_14;
  if (days <= 58) return E::Game_Day_30;
  if (days <= 88) return E::Game_Day_60;
  return E::Game_Day_90;
}

}  // namespace

KVGameAnalytics::KVGameAnalytics()
    : firstGameLogin(std::chrono::system_clock::now()),
      lastGameComplete(KVPlayerPrefs::GetInt(PrefsKey_LastGameComplete)),
      firstGameStart(KVPlayerPrefs::GetBool(EventDefine::First_Game_Start)) {
  // Without a stored whole number the current time stays, so the day count is then 0 and no
  // return-day event is due.
  if (const std::optional<int64_t> seconds = WholeNumber(KVPlayerPrefs::GetString(PrefsKey_FirstGameLogin)))
    firstGameLogin = TimerUtils::UnixTimeStampToDateTime(*seconds, "");
}

// Returns true only for the call that makes the first start; the saved flag stops later ones, also
// after a relaunch.
bool KVGameAnalytics::LogFirstGameStart() {
  if (firstGameStart) return false;
  firstGameStart = true;
  KVPlayerPrefs::SaveBool(EventDefine::First_Game_Start, true);
  Send(EventDefine::First_Game_Start);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Saved as Unix seconds in decimal text, the form the constructor parses at the next launch. The
  // firstGameLogin member keeps its value for this run.
  KVPlayerPrefs::SaveString(PrefsKey_FirstGameLogin,
                            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
  return true;
}

int32_t KVGameAnalytics::LogEventGameComplete() {
  // Before the first start nothing is counted or sent, and the stored count comes back unchanged.
  if (!firstGameStart) return lastGameComplete;
  ++lastGameComplete;
  KVLog::Debug(fmt::format("SaveGameCompleteTimes : {}", lastGameComplete));
  // The new count is saved before any event goes out, so the next launch continues from it.
  KVPlayerPrefs::SaveInt(PrefsKey_LastGameComplete, lastGameComplete);
  using E = EventDefine;
  switch (lastGameComplete) {
    case 1: SendOnce(E::First_Game_Complete); break;
    case 2: SendOnce(E::Game_Complete_2); break;
    case 3: SendOnce(E::Game_Complete_3); break;
    default: {
      const char* milestone = lastGameComplete == 5    ? E::Game_Complete_5
                              : lastGameComplete == 10 ? E::Game_Complete_10
                              : lastGameComplete == 15 ? E::Game_Complete_15
                              : lastGameComplete == 20 ? E::Game_Complete_20
                              : lastGameComplete == 30 ? E::Game_Complete_30
                                                       : nullptr;
      // Counts between milestones, such as 4 or 7, end here with only the saved count changed.
      if (!milestone) break;
      SendOnce(milestone);
      // The milestone players reached stays a dimension of all their later events.
      if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SetCustomDimension01(milestone, true);
    }
  }
  return lastGameComplete;
}

void KVGameAnalytics::LogEventDayLogin() {
  const int days = TimerUtils::CompareIntervalDays(firstGameLogin, std::chrono::system_clock::now());
  if (days <= 0) return;
  // The value is the day number with the first start as day 1: 12 whole days later sends
  // day7_login with 13.
  SendOnce(DayLoginKey(days), static_cast<float>(days + 1));
}

bool KVGameAnalytics::SendOnce(const char* name) {
  if (KVPlayerPrefs::GetBool(name)) return false;
  // The event name is its own "sent" flag, written before sending, so a repeated call stops at the
  // check above.
  KVPlayerPrefs::SaveBool(name, true);
  Send(name);
  return true;
}

bool KVGameAnalytics::SendOnce(const char* name, float value) {
  if (KVPlayerPrefs::GetBool(name)) return false;
  KVPlayerPrefs::SaveBool(name, true);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnEvent(name, value);
  return true;
}

// Level 750 falls in group 750 / 500 + 1 = 2 and gives "MainLevel_02"; ids up to 500, zero and
// negatives included, give "MainLevel_01".
std::string KVGameAnalytics::MainLevelGroupKey(int levelId) { return LevelGroupKey(levelId, "MainLevel_{0:D2}"); }

std::string KVGameAnalytics::DailyLevelGroupKey(int levelId) { return LevelGroupKey(levelId, "DailyLevel_{0:D2}"); }

std::string KVGameAnalytics::LevelGroupKey(int levelId, std::string_view format) {
  return LevelIndexKey(levelId <= 500 ? 1 : levelId / 500 + 1, format);
}

std::string KVGameAnalytics::LevelIndexKey(int levelId) { return LevelIndexKey(levelId, "L{0:D5}"); }

std::string KVGameAnalytics::LevelIndexKey(int levelId, std::string_view format) {
  // The number's place is "{0}" or "{0:Dn}"; a format without one is copied as it is.
  const std::size_t open = format.find("{0");
  // If no placeholder was found, npos is carried over, so the one check below covers both a
  // missing "{0" and a missing "}".
  const std::size_t close = open == std::string_view::npos ? open : format.find('}', open);
  if (close == std::string_view::npos) return std::string(format);
  // Takes what stands between "{0" and "}": for "L{0:D5}" open is 1 and close is 6, which leaves
  // ":D5". For "{0}" it is empty, and digits stays 0, meaning no padding.
  const std::string_view placeholder = format.substr(open + 2, close - open - 2);
  int digits = 0;
  if (!placeholder.empty()) {
    const bool decimal = placeholder.size() > 2 && (placeholder.substr(0, 2) == ":D" || placeholder.substr(0, 2) == ":d");
    const char* end = placeholder.data() + placeholder.size();
    const auto [at, error] = decimal ? std::from_chars(placeholder.data() + 2, end, digits) : std::from_chars_result{};
    // A placeholder that isn't ":D" with a number, or asks for more than 32 digits, returns the
    // format text unchanged.
    if (!decimal || error != std::errc() || at != end || digits > 32) return std::string(format);
  }
  // The sign goes before the padding, as "D5" does: -42 is "-00042".
  const std::string number = levelId < 0 ? "-" + fmt::format("{:0{}}", -static_cast<int64_t>(levelId), digits)
                                         : fmt::format("{:0{}}", levelId, digits);
  return std::string(format.substr(0, open)) + number + std::string(format.substr(close + 1));
}

}  // namespace KV
