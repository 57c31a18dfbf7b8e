#include "engine/prefs/sqlite/SqlitePrefsBackend.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

constexpr const char* kTag = "PlayerPrefs: ";

int Primary(int code) { return code & 0xff; }

// Whether an error met while opening means the file itself is unusable. A busy or locked file
// belongs to someone else right now (a second copy of the game): never move that one aside.
bool MeansUnusableFile(int code) {
  const int primary = Primary(code);
  return primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM;
}

// Whether an error met while committing means the file went bad under us (as opposed to a full
// disk or a passing I/O fault, which the next flush may get past).
bool MeansDamagedFile(int code) {
  const int primary = Primary(code);
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(std::string path) : path_(std::move(path)) {}

PrefMap SqlitePrefsBackend::Open() {
  PrefMap values;
  if (auto failure = OpenFile(path_, values)) {
    if (MeansUnusableFile(failure->code)) {
      StartAfresh(*failure, values);
    } else {
      Log::Error(fmt::format("{}cannot open {} ({}); keeping this run's values in memory only", kTag,
                             path_, failure->text));
      OpenInMemory(values);
    }
  }
  return values;
}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

bool SqlitePrefsBackend::Commit(const PrefChanges& changes, const PrefMap& all) {
  if (changes.Empty()) return true;
  auto failure = Write(changes);
  if (!failure) return true;
  if (!MeansDamagedFile(failure->code)) {
    Log::Error(fmt::format("{}cannot write {} ({}); will retry at the next save", kTag, path_, failure->text));
    return false;
  }
  PrefMap ignored;
  StartAfresh(*failure, ignored);
  PrefChanges everything{.clearAll = true, .keys = {}};
  for (const auto& [key, value] : all) everything.keys.emplace(key, value);
  if (auto again = Write(everything)) {
    Log::Error(fmt::format("{}cannot write the fresh store ({})", kTag, again->text));
    return false;
  }
  return true;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::OpenFile(const std::string& file, PrefMap& values) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    Failure failure = LastFailure("open");
    Close();
    return failure;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Every step of checking the file reports its first failure; the rest are skipped.
  std::optional<Failure> failure = Configure();
  if (!failure) failure = CheckIntegrity();
  if (!failure) failure = CheckTable();
  if (!failure) failure = Prepare();
  if (!failure) failure = ReadAll(values);
  if (failure) {
    values.clear();
    Close();
  }
  return failure;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::Configure() {
  // A short wait only: this runs on the main thread, and nobody else should hold the file.
  sqlite3_busy_timeout(db_, 200);
  if (auto failure = Exec("PRAGMA journal_mode=WAL")) return failure;
  return Exec("PRAGMA synchronous=NORMAL");
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::CheckIntegrity() {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
    return LastFailure("check");
  std::optional<Failure> failure;
  const int rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (!verdict || std::string_view(verdict) != "ok")
      failure = Failure{SQLITE_CORRUPT, fmt::format("integrity check: {}", verdict ? verdict : "no answer")};
  } else {
    failure = LastFailure("check");
  }
  sqlite3_finalize(check);
  return failure;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::CheckTable() {
  if (auto failure = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)"))
    return failure;
  sqlite3_stmt* info = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &info, nullptr) != SQLITE_OK)
    return LastFailure("table info");
  int columns = 0;
  bool keyIsPrimary = false, hasValue = false;
  int rc;
  while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
    ++columns;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
    const std::string_view name = text ? text : "";
    if (name == "key") keyIsPrimary = sqlite3_column_int(info, 5) == 1;
    if (name == "value") hasValue = true;
  }
  sqlite3_finalize(info);
  if (rc != SQLITE_DONE) return LastFailure("table info");
  if (columns != 2 || !keyIsPrimary || !hasValue)
    return Failure{SQLITE_FORMAT, "the prefs table has the wrong shape"};
  return std::nullopt;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::Prepare() {
  const auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  if (!prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", &upsert_) ||
      !prepare("DELETE FROM prefs WHERE key = ?1", &erase_) || !prepare("DELETE FROM prefs", &eraseAll_))
    return LastFailure("prepare");
  return std::nullopt;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::ReadAll(PrefMap& values) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
    return LastFailure("read");
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(keyText ? keyText : "", sqlite3_column_bytes(select, 0));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (number >= INT_MIN && number <= INT_MAX) {
          values.insert_or_assign(std::move(key), static_cast<int>(number));
          continue;
        }
        break;
      }
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        values.insert_or_assign(std::move(key), std::string(text ? text : "", sqlite3_column_bytes(select, 1)));
        continue;
      }
      default:
        break;
    }
    Log::Warning(fmt::format("{}ignoring key \"{}\": its stored value is neither an int nor a string", kTag, key));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return LastFailure("read");
  return std::nullopt;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::Write(const PrefChanges& changes) {
  if (!db_) return Failure{SQLITE_MISUSE, "no database"};
  if (auto failure = Exec("BEGIN IMMEDIATE")) return failure;
  std::optional<Failure> failure;
  if (changes.clearAll) failure = Step(eraseAll_);
  for (auto it = changes.keys.begin(); !failure && it != changes.keys.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* statement = value ? upsert_ : erase_;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const int* number = std::get_if<int>(&*value)) {
        sqlite3_bind_int(statement, 2, *number);
      } else {
        const auto& text = std::get<std::string>(*value);
        sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    failure = Step(statement);
  }
  if (!failure) failure = Exec("COMMIT");
  if (failure && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return LastFailure(sql);
  return std::nullopt;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) return LastFailure("write");
  return std::nullopt;
}

SqlitePrefsBackend::Failure SqlitePrefsBackend::LastFailure(const char* what) const {
  if (!db_) return {SQLITE_NOMEM, fmt::format("{}: out of memory", what)};
  const int code = sqlite3_extended_errcode(db_);
  return {code, fmt::format("{}: {}", what, sqlite3_errmsg(db_))};
}

void SqlitePrefsBackend::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePrefsBackend::StartAfresh(const Failure& why, PrefMap& values) {
  Close();
  values.clear();
  const std::string aside = MoveAside();
  if (aside.empty()) {
    Log::Error(fmt::format("{}cannot read {} ({}) nor move it aside; keeping this run's values in memory only",
                           kTag, path_, why.text));
    OpenInMemory(values);
    return;
  }
  Log::Error(fmt::format("{}cannot read {} ({}); moved it aside to {} and started a fresh store", kTag, path_,
                         why.text, aside));
  if (auto failure = OpenFile(path_, values)) {
    Log::Error(fmt::format("{}cannot create a fresh store at {} ({}); keeping this run's values in memory only",
                           kTag, path_, failure->text));
    OpenInMemory(values);
  }
}

void SqlitePrefsBackend::OpenInMemory(PrefMap& values) {
  if (auto failure = OpenFile(":memory:", values))
    Log::Error(fmt::format("{}cannot open even an in-memory store ({})", kTag, failure->text));
}

std::string SqlitePrefsBackend::MoveAside() {
  const std::string stem = fmt::format("{}.corrupt-{}", path_, UtcStamp());
  std::string aside = stem;
  for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = fmt::format("{}-{}", stem, n);
  std::error_code error;
  if (!Exists(path_)) return {};
  std::filesystem::rename(path_, aside, error);
  if (error) return {};
  // The journal belongs to the old file: left beside a fresh one it would be replayed into it.
  if (Exists(path_ + "-wal")) {
    std::filesystem::rename(path_ + "-wal", aside + "-wal", error);
    if (error) std::filesystem::remove(path_ + "-wal", error);
  }
  std::filesystem::remove(path_ + "-shm", error);
  return aside;
}

std::unique_ptr<PrefsBackend> MakePrefsBackend(const std::string& folder) {
  constexpr const char* kFileName = "prefs.db";
  if (!EnsureFolder(folder)) return std::make_unique<SqlitePrefsBackend>(":memory:");
  return std::make_unique<SqlitePrefsBackend>(folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName);
}

}  // namespace engine
