/*
 * Keeps the preferences in one SQLite file and decides what happens when that file is damaged,
 * busy or not writable. Open normally tries to open for writing, then for reading, then falls back
 * to memory, and access_ records the outcome that Commit consults. OpenFile makes every
 * connection: it closes the previous one, runs its checks in order and leaves either a usable db_
 * or none. Failures come back as optionals, empty meaning success, and their SQLite code decides
 * between a later retry and StartAfresh, which replaces the file. Open must come before Commit.
 */
#include "engine/prefs/sqlite/SqlitePrefsBackend.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

constexpr const char* kTag = "PlayerPrefs: ";

// Extended SQLite codes carry the primary code in their low byte: SQLITE_IOERR_READ is 266
// (0x10A), which gives 10, SQLITE_IOERR.
int Primary(int code) { return code & 0xff; }

// Whether SQLite's own verdict is that the file is damaged (not a database, corrupt, or our
// table of the wrong shape), as opposed to a full disk, an I/O error, a journal that cannot be
// opened or grown, a busy file: faults of the moment that say nothing about the saved game.
bool MeansDamagedFile(int code) {
  const int primary = Primary(code);
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// The link itself is examined, not its target, so a link that points nowhere still counts as
// existing.
bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// A file URI for SQLite: the characters a URI gives a meaning to are escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path) {
    // With the query "immutable=1", the path "/a#1/prefs.db" becomes
    // "file:/a%231/prefs.db?immutable=1". Unescaped, the "#" would end the path early.
    if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else uri += c;
  }
  return uri + "?" + query;
}

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(std::string path, bool inUseElsewhere)
    : path_(std::move(path)), inUseElsewhere_(inUseElsewhere) {}

PrefMap SqlitePrefsBackend::Open() {
  PrefMap values;
  if (path_ == ":memory:") {
    OpenInMemory(values);
    return values;
  }
  // While another copy holds the folder the file is opened for reading only: it is neither moved
  // aside nor replaced, whatever the failure says.
  if (inUseElsewhere_) {
    access_ = PrefsAccess::InUseElsewhere;
    if (auto failure = OpenForReading(values)) {
      Log::Error(fmt::format("{}cannot read {} ({}) while another copy of the game holds it; this run starts empty",
                             kTag, path_, failure->text));
      OpenInMemory(values);
    }
    return values;
  }
  KeepOrphanJournal();
  auto failure = OpenFile(path_, values);
  if (!failure) return values;
  // A verdict of damage is heard twice before the file is moved: a passing fault must never cost
  // the player the saved game.
  if (MeansDamagedFile(failure->code)) {
    // The second attempt replaces the first verdict. If it fails for a passing reason instead, the
    // file stays in place and the read-only attempt below takes over.
    failure = OpenFile(path_, values);
    if (!failure) return values;
    if (MeansDamagedFile(failure->code)) {
      StartAfresh(*failure, values);
      return values;
    }
  }
  if (auto unreadable = OpenForReading(values)) {
    Log::Error(fmt::format("{}cannot open {} ({}) nor read it ({}); keeping this run's values in memory only", kTag,
                           path_, failure->text, unreadable->text));
    OpenInMemory(values);
    return values;
  }
  access_ = PrefsAccess::ReadOnly;
  Log::Error(fmt::format("{}cannot write {} ({}); it is read as it stands and this run's progress waits until it "
                         "can be written",
                         kTag, path_, failure->text));
  return values;
}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

bool SqlitePrefsBackend::Commit(const PrefChanges& changes, const PrefMap& all) {
  if (changes.Empty()) return true;
  if (access_ == PrefsAccess::InUseElsewhere) return false;
  // What was read is still the file's truth, so once it opens the changes since the launch (all
  // kept pending by the caller) are exactly what it lacks.
  if (access_ == PrefsAccess::ReadOnly && !ReopenForWriting()) return false;
  auto failure = Write(changes);
  if (!failure) return true;
  if (!MeansDamagedFile(failure->code)) {
    Log::Error(fmt::format("{}cannot write {} ({}); will retry at the next save", kTag, path_, failure->text));
    return false;
  }
  // Nothing useful comes back from a fresh store; the caller's `all` already holds the current
  // values.
  PrefMap ignored;
  StartAfresh(*failure, ignored);
  // The fresh file lacks the older values too, so `changes` alone is not enough. With {a: 1, b: 2}
  // saved and b set to 3, writing only the change would lose a; `all` restores {a: 1, b: 3}.
  // Deleted keys are simply absent from it.
  PrefChanges everything{.clearAll = true, .keys = {}};
  for (const auto& [key, value] : all) everything.keys.emplace(key, value);
  if (auto again = Write(everything)) {
    Log::Error(fmt::format("{}cannot write the fresh store ({})", kTag, again->text));
    return false;
  }
  return true;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::OpenFile(const std::string& file, PrefMap& values,
                                                                         Mode mode) {
  Close();
  values.clear();
  const bool writing = mode == Mode::ReadWrite;
  const std::string name = mode == Mode::Immutable ? FileUri(file, "immutable=1") : file;
  // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use this object
  // at the same time.
  const int flags = (writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                    (mode == Mode::Immutable ? SQLITE_OPEN_URI : 0) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle that holds the error, so the message is read
    // before Close releases it.
    Failure failure = LastFailure("open");
    Close();
    return failure;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Every step of checking the file reports its first failure; the rest are skipped.
  bool table = true;
  std::optional<Failure> failure = writing ? Configure() : std::nullopt;
  if (!writing) sqlite3_busy_timeout(db_, 200);
  if (!failure) failure = CheckIntegrity();
  if (!failure) failure = writing ? std::nullopt : HasTable(table);
  if (!failure && table) failure = CheckTable(writing);
  if (!failure && writing) failure = Prepare();
  if (!failure && table) failure = ReadAll(values);
  // A failure late in ReadAll may leave some rows in `values`; clearing them keeps a partial store
  // from passing for a whole one.
  if (failure) {
    values.clear();
    Close();
  }
  return failure;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::OpenForReading(PrefMap& values) {
  auto failure = OpenFile(path_, values, Mode::ReadOnly);
  // A folder where SQLite may create nothing (not even the shared-memory index) can still be read
  // as it stands, as long as no journal holds newer pages that such a read would miss (the failed
  // attempts may have left an empty one).
  std::error_code error;
  const std::string journal = path_ + "-wal";
  // If the size cannot be read, file_size returns the largest value instead of 0, so the journal
  // counts as not empty and the immutable read is not tried.
  const bool journalEmpty = !Exists(journal) || std::filesystem::file_size(journal, error) == 0;
  if (failure && Exists(path_) && journalEmpty) failure = OpenFile(path_, values, Mode::Immutable);
  return failure;
}

bool SqlitePrefsBackend::ReopenForWriting() {
  PrefMap ignored;
  // The values read here are dropped because the caller's map already has them along with the
  // unsaved changes. On failure access_ stays ReadOnly, so the next Commit with changes tries
  // again.
  if (OpenFile(path_, ignored)) return false;
  access_ = PrefsAccess::Writable;
  Log::Info(fmt::format("{}{} can be written again", kTag, path_));
  return true;
}

// SQLite deletes a journal whose database is missing or empty when it opens, and with it the
// newest saves; a copy is kept for support before that happens.
void SqlitePrefsBackend::KeepOrphanJournal() {
  const std::string journal = path_ + "-wal";
  std::error_code error;
  if (!Exists(journal)) return;
  // A database with content can use its journal, so there is nothing to rescue. This has to run
  // before OpenFile, which may create the missing database.
  if (Exists(path_) && std::filesystem::file_size(path_, error) > 0) return;
  const std::string kept = AsideName(journal, "orphan");
  if (std::filesystem::copy_file(journal, kept, error))
    Log::Error(fmt::format("{}found {} without its database; kept a copy as {}", kTag, journal, kept));
  else
    Log::Error(fmt::format("{}found {} without its database and cannot copy it ({})", kTag, journal, error.message()));
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::HasTable(bool& present) {
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &query,
                         nullptr) != SQLITE_OK)
    return LastFailure("table lookup");
  const int rc = sqlite3_step(query);
  sqlite3_finalize(query);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return LastFailure("table lookup");
  present = rc == SQLITE_ROW;
  return std::nullopt;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::Configure() {
  // A short wait only: this runs on the main thread, and nobody else should hold the file.
  sqlite3_busy_timeout(db_, 200);
  // An in-memory database keeps its own journal mode and reports no error, so the same setup
  // serves ":memory:". With WAL, synchronous=NORMAL may lose the latest commits in a power cut but
  // keeps the file consistent.
  if (auto failure = Exec("PRAGMA journal_mode=WAL")) return failure;
  return Exec("PRAGMA synchronous=NORMAL");
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::CheckIntegrity() {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
    return LastFailure("check");
  std::optional<Failure> failure;
  const int rc = sqlite3_step(check);
  // A sound file answers with the single row "ok"; otherwise the first row describes a problem.
  // That row is no SQLite error, so the failure is built by hand with SQLITE_CORRUPT, which
  // MeansDamagedFile recognises.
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

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::CheckTable(bool create) {
  if (create) {
    // `value` has no declared type on purpose of storage: SQLite then converts nothing, so the
    // string "12" stays TEXT and the number 12 stays INTEGER, and ReadAll can tell them apart. An
    // existing table is left as it is, hence the shape check that follows.
    if (auto failure = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)")) return failure;
  }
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
    // Field 1 is the column's name and field 5 its place in the primary key, counted from 1, with
    // 0 for a column outside it.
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
  // The statements live as long as the connection, which the PERSISTENT flag tells SQLite. If a
  // later one fails to prepare, OpenFile's Close releases those already made.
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
    // The byte count is asked for after the text, so it measures the UTF-8 form, and passing it
    // keeps any null characters inside the key.
    std::string key(keyText ? keyText : "", sqlite3_column_bytes(select, 0));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        // A stored 3000000000 exceeds INT_MAX (2147483647), so it is skipped with the warning
        // below rather than wrapped to another number.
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
    // Reached only through `break`; the accepted cases `continue` with the next row. They are also
    // the ones that move `key` away, so it is still intact here.
    Log::Warning(fmt::format("{}ignoring key \"{}\": its stored value is neither an int nor a string", kTag, key));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return LastFailure("read");
  return std::nullopt;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::Write(const PrefChanges& changes) {
  if (!db_ || !upsert_) return Failure{SQLITE_MISUSE, "no database"};
  // IMMEDIATE takes the write lock at the start, so a busy file fails here, before any row is
  // touched.
  if (auto failure = Exec("BEGIN IMMEDIATE")) return failure;
  std::optional<Failure> failure;
  // Clearing comes first so that keys set after a DeleteAll survive: clearAll with {level: 1}
  // leaves exactly that one row.
  if (changes.clearAll) failure = Step(eraseAll_);
  for (auto it = changes.keys.begin(); !failure && it != changes.keys.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* statement = value ? upsert_ : erase_;
    // Both statements take the key as parameter 1. SQLITE_STATIC makes no copy, which works
    // because the text belongs to `changes` and Step clears the bindings before it returns.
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
  // Some errors make SQLite roll back by itself, so this asks whether a transaction is still open.
  // One left open would make the next BEGIN fail. `failure` was filled earlier, so the rollback
  // cannot replace its message.
  if (failure && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return LastFailure(sql);
  return std::nullopt;
}

std::optional<SqlitePrefsBackend::Failure> SqlitePrefsBackend::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  // The statement is reset after a failure as well, so that it can be bound and run again at the
  // next save.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) return LastFailure("write");
  return std::nullopt;
}

SqlitePrefsBackend::Failure SqlitePrefsBackend::LastFailure(const char* what) const {
  // SQLite leaves the handle null when it cannot allocate one, and then there is no connection to
  // ask for a message.
  if (!db_) return {SQLITE_NOMEM, fmt::format("{}: out of memory", what)};
  const int code = sqlite3_extended_errcode(db_);
  return {code, fmt::format("{}: {}", what, sqlite3_errmsg(db_))};
}

void SqlitePrefsBackend::Close() {
  // Statements go before their connection, which could not be fully released while they exist.
  // Finalizing null does nothing, and the pointers are nulled, so Close may be called repeatedly.
  for (sqlite3_stmt** statement : {&upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePrefsBackend::StartAfresh(const Failure& why, PrefMap& values) {
  // The connection is closed before the file is renamed, so no open handle keeps using the file
  // that was moved.
  Close();
  values.clear();
  const std::string aside = MoveDamagedFileAside(path_);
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
  // InUseElsewhere must survive the fallback: it is what makes Commit refuse changes and what
  // Access() reports to the game.
  if (!inUseElsewhere_) access_ = PrefsAccess::InMemory;
  // If even this fails, db_ stays null and Write answers with a failure, so Commit returns false
  // instead of using a missing connection.
  if (auto failure = OpenFile(":memory:", values))
    Log::Error(fmt::format("{}cannot open even an in-memory store ({})", kTag, failure->text));
}

std::unique_ptr<PrefsBackend> MakePrefsBackend(const std::string& folder, bool inUseElsewhere) {
  constexpr const char* kFileName = "prefs.db";
  // Without a folder there is no place for a file, so the store is kept in memory from the start.
  if (!EnsureFolder(folder)) return std::make_unique<SqlitePrefsBackend>(":memory:");
  // Both "saves" and "saves/" lead to "saves/prefs.db".
  return std::make_unique<SqlitePrefsBackend>(folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName,
                                              inUseElsewhere);
}

}  // namespace engine
