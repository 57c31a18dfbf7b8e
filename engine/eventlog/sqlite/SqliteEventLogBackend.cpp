/*
 * Keeps the event log in an SQLite database: an events table, and a meta table holding the log's
 * id. Open goes through OpenFile, which for an owner checks the file and creates the tables before
 * Prepare compiles the insert that Append reuses. An owner that cannot use its file moves it aside
 * and starts another, or falls back to memory; if even that fails, db_ stays null, reads answer
 * empty and appends fail. The connection is opened without SQLite's own mutex, so two threads must
 * not use one object at once.
 */
#include "engine/eventlog/sqlite/SqliteEventLogBackend.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

constexpr const char* kTag = "EventLog: ";

// Extended result codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT, 517, gives
// 5, which is SQLITE_BUSY.
int Primary(int code) { return code & 0xff; }

// A busy or locked file belongs to someone else right now (a second copy of the game): never
// move that one aside.
bool MeansUnusableFile(int code) {
  const int primary = Primary(code);
  // Running out of memory says nothing about the file either. Every other code counts against it,
  // including the SQLITE_FORMAT that Check reports for a wrong table.
  return primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM;
}

// Narrower than MeansUnusableFile: once a file has opened, a full disk or a failed write is a
// reason to retry, not to give up the log.
bool MeansDamagedFile(int code) {
  const int primary = Primary(code);
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Exists(const std::string& path) {
  std::error_code error;
  // The link itself is looked at, not its target, so a dangling link counts as present. The
  // error_code overload reports failure without throwing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string Column(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The length is asked for after the text, because fetching the text may convert the value.
  // Passing it explicitly keeps embedded zero bytes; an SQL NULL has length 0 and becomes an empty
  // string.
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs a one-row, one-integer query; `fallback` when it gives none.
std::int64_t QueryInt(sqlite3* db, const char* sql, std::int64_t bound, std::int64_t fallback) {
  sqlite3_stmt* statement = nullptr;
  if (!db || sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return fallback;
  // Queries without a parameter ignore `bound`, so their callers pass 0.
  if (sqlite3_bind_parameter_count(statement) > 0) sqlite3_bind_int64(statement, 1, bound);
  const std::int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : fallback;
  sqlite3_finalize(statement);
  return value;
}

}  // namespace

SqliteEventLogBackend::SqliteEventLogBackend(std::string path) : path_(std::move(path)) {}

SqliteEventLogBackend::~SqliteEventLogBackend() { Close(); }

std::unique_ptr<EventLogBackend> SqliteEventLogBackend::Another() const {
  // Each ":memory:" connection is a separate, empty database. A companion of an in-memory log
  // therefore finds no events table, its Prepare fails and its Open answers false.
  return std::make_unique<SqliteEventLogBackend>(inMemory_ ? std::string(":memory:") : path_);
}

bool SqliteEventLogBackend::Open(Mode mode) {
  mode_ = mode;
  if (mode == Mode::ReadOnly && !Exists(path_)) return false;
  auto failure = OpenFile(path_, mode);
  if (!failure) return true;
  if (mode != Mode::Owner) {
    if (mode == Mode::Companion) Log::Error(fmt::format("{}cannot open {} again ({})", kTag, path_, failure->text));
    return false;
  }
  // SQLITE_NOTADB, for instance, moves the file aside, while SQLITE_BUSY leaves it untouched and
  // puts this run in memory.
  if (MeansUnusableFile(failure->code)) {
    StartAfresh(*failure);
  } else {
    Log::Error(fmt::format("{}cannot open {} ({}); keeping this run's events in memory only", kTag, path_, failure->text));
    inMemory_ = true;
    OpenFile(":memory:", mode);
  }
  return true;
}

std::optional<SqliteEventLogBackend::Failure> SqliteEventLogBackend::OpenFile(const std::string& file, Mode mode) {
  const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // The error text belongs to the handle, which SQLite normally supplies even when opening
    // fails, so it is read before Close releases it.
    Failure failure = LastFailure("open");
    Close();
    return failure;
  }
  sqlite3_extended_result_codes(db_, 1);
  // The uploader's deletes hold the write lock for a moment; the main thread waits that long.
  sqlite3_busy_timeout(db_, mode == Mode::Owner ? 250 : 2000);
  std::optional<Failure> failure;
  if (mode != Mode::ReadOnly) {
    // Write-ahead logging lets the companion read while the owner appends. With synchronous=NORMAL
    // the disk is synced at checkpoints rather than at each commit, so a power cut can lose the
    // newest commits, though a killed process does not.
    failure = Exec("PRAGMA journal_mode=WAL");
    if (!failure) failure = Exec("PRAGMA synchronous=NORMAL");
    // The owner writes on the main thread: checkpoints, which sync the disk, are the companion's.
    if (!failure && mode == Mode::Owner) failure = Exec("PRAGMA wal_autocheckpoint=0");
  }
  // Has to come before Prepare, since it creates the table the insert names. A companion skips it
  // and relies on the owner having opened the store first.
  if (!failure && mode == Mode::Owner) failure = Check();
  // A reader cannot create tables, so it must find one. A file that is no database also ends here,
  // because its query fails and yields the fallback 0.
  if (!failure && mode == Mode::ReadOnly &&
      QueryInt(db_, "SELECT count(*) FROM sqlite_master WHERE name = 'events'", 0, 0) != 1)
    failure = Failure{SQLITE_FORMAT, "no events table"};
  if (!failure && mode != Mode::ReadOnly) failure = Prepare();
  // A failed open leaves both handles null, so OpenFile can be called again with another path.
  if (failure) Close();
  return failure;
}

std::optional<SqliteEventLogBackend::Failure> SqliteEventLogBackend::Check() {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return LastFailure("check");
  std::optional<Failure> failure;
  // A sound file gives the single row "ok"; otherwise the first row describes a problem, and that
  // one is enough to reject the file.
  if (sqlite3_step(check) == SQLITE_ROW) {
    const std::string verdict = Column(check, 0);
    if (verdict != "ok") failure = Failure{SQLITE_CORRUPT, fmt::format("integrity check: {}", verdict)};
  } else {
    failure = LastFailure("check");
  }
  sqlite3_finalize(check);
  if (failure) return failure;
  // Without AUTOINCREMENT, SQLite could hand out old numbers again once the newest rows were
  // deleted, and the uploader's acknowledgements rely on seq only growing.
  if (auto f = Exec("CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, backend TEXT NOT NULL, "
                    "call TEXT NOT NULL, params TEXT NOT NULL, time INTEGER NOT NULL)"))
    return f;
  if (auto f = Exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")) return f;
  // IF NOT EXISTS leaves an existing table as it is, so its columns are counted: seq, backend,
  // call, params and time make 5. Their names and types are not compared.
  if (QueryInt(db_, "SELECT count(*) FROM pragma_table_info('events')", 0, 0) != 5)
    return Failure{SQLITE_FORMAT, "the events table has the wrong shape"};
  // A new id is made at each owner's open, but IGNORE drops it when log_id is already there, so a
  // log keeps its first. The id is all hex digits and needs no escaping inside the quotes.
  const std::string insertId = fmt::format("INSERT OR IGNORE INTO meta(key, value) VALUES('log_id', '{}')", NewEventLogId());
  return Exec(insertId.c_str());
}

std::optional<SqliteEventLogBackend::Failure> SqliteEventLogBackend::Prepare() {
  // Compiled once per connection and kept for every Append; Close finalizes it.
  if (sqlite3_prepare_v3(db_, "INSERT INTO events(backend, call, params, time) VALUES(?1, ?2, ?3, ?4)", -1,
                         SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK)
    return LastFailure("prepare");
  return std::nullopt;
}

bool SqliteEventLogBackend::Append(std::vector<EventRecord>& records) {
  if (records.empty()) return true;
  auto failure = Insert(records);
  if (!failure) return true;
  // The records are still in the caller's vector, so the same batch can go into the replacement
  // store at once. Other failures leave the file alone and the batch with the caller.
  if (mode_ == Mode::Owner && MeansDamagedFile(failure->code)) {
    StartAfresh(*failure);
    failure = Insert(records);
  }
  if (failure) Log::Error(fmt::format("{}cannot write {} ({}); will retry at the next frame", kTag, path_, failure->text));
  return !failure;
}

std::optional<SqliteEventLogBackend::Failure> SqliteEventLogBackend::Insert(std::vector<EventRecord>& records) {
  if (!db_ || !insert_) return Failure{SQLITE_MISUSE, "no database"};
  // IMMEDIATE takes the write lock up front, so a competing writer is met here, after the busy
  // timeout, and not halfway through the batch.
  if (auto failure = Exec("BEGIN IMMEDIATE")) return failure;
  for (EventRecord& record : records) {
    sqlite3_reset(insert_);
    // SQLITE_STATIC makes SQLite use the strings in place without copying, so the records must
    // stay unchanged until the step has run.
    sqlite3_bind_text(insert_, 1, record.backend.data(), static_cast<int>(record.backend.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert_, 2, record.call.data(), static_cast<int>(record.call.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert_, 3, record.params.data(), static_cast<int>(record.params.size()), SQLITE_STATIC);
    sqlite3_bind_int64(insert_, 4, record.timeMs);
    if (sqlite3_step(insert_) != SQLITE_DONE) {
      // Captured first, as the reset and the rollback would replace the connection's last error.
      Failure failure = LastFailure("insert");
      sqlite3_reset(insert_);
      Exec("ROLLBACK");
      return failure;
    }
    // Set before the commit, so the seq values mean nothing if Append answers false; a retry
    // overwrites them.
    record.seq = sqlite3_last_insert_rowid(db_);
  }
  sqlite3_reset(insert_);
  if (auto failure = Exec("COMMIT")) {
    // A commit refused as busy leaves the transaction open, and the next BEGIN would then fail.
    Exec("ROLLBACK");
    return failure;
  }
  return std::nullopt;
}

std::vector<EventRecord> SqliteEventLogBackend::ReadOldest(std::size_t limit) {
  std::vector<EventRecord> records;
  sqlite3_stmt* select = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_, "SELECT seq, backend, call, params, time FROM events ORDER BY seq LIMIT ?1", -1,
                                 &select, nullptr) != SQLITE_OK)
    return records;
  // Capped because a larger value would turn negative, which SQLite reads as no limit.
  sqlite3_bind_int64(select, 1, static_cast<sqlite3_int64>(std::min<std::size_t>(limit, INT64_MAX)));
  // An error ends the loop just as the last row does, so the result may be shorter than what is
  // stored.
  while (sqlite3_step(select) == SQLITE_ROW)
    records.push_back({sqlite3_column_int64(select, 0), Column(select, 1), Column(select, 2), Column(select, 3),
                       sqlite3_column_int64(select, 4)});
  sqlite3_finalize(select);
  return records;
}

std::int64_t SqliteEventLogBackend::DeleteThrough(std::int64_t seq) {
  sqlite3_stmt* erase = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_, "DELETE FROM events WHERE seq <= ?1", -1, &erase, nullptr) != SQLITE_OK) return 0;
  sqlite3_bind_int64(erase, 1, seq);
  const bool done = sqlite3_step(erase) == SQLITE_DONE;
  sqlite3_finalize(erase);
  // After a failed delete, sqlite3_changes would still give the count of an earlier statement,
  // hence the 0.
  return done ? sqlite3_changes(db_) : 0;
}

std::int64_t SqliteEventLogBackend::KeepNewest(std::int64_t keep) {
  if (Count() <= keep) return 0;
  // Counting down from the newest, skipping `keep` rows lands on the newest one to drop. With seq
  // 1 to 10 and keep 7, that is 3, and deleting through 3 leaves 4 to 10. A negative keep acts as
  // 0.
  const std::int64_t lastDropped =
      QueryInt(db_, "SELECT seq FROM events ORDER BY seq DESC LIMIT 1 OFFSET ?1", keep < 0 ? 0 : keep, -1);
  return lastDropped < 0 ? 0 : DeleteThrough(lastDropped);
}

std::int64_t SqliteEventLogBackend::Count() { return QueryInt(db_, "SELECT count(*) FROM events", 0, 0); }

// Answers an empty string when there is no database or no id row.
std::string SqliteEventLogBackend::LogId() {
  sqlite3_stmt* select = nullptr;
  std::string id;
  if (db_ && sqlite3_prepare_v2(db_, "SELECT value FROM meta WHERE key = 'log_id'", -1, &select, nullptr) == SQLITE_OK) {
    if (sqlite3_step(select) == SQLITE_ROW) id = Column(select, 0);
    sqlite3_finalize(select);
  }
  return id;
}

void SqliteEventLogBackend::Checkpoint() {
  // PASSIVE waits for neither readers nor writers: it moves the pages it can and leaves the rest
  // to a later call.
  if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqliteEventLogBackend::StartAfresh(const Failure& why) {
  // The handles must go before the file is moved, or the connection would hold on to the old file.
  Close();
  const std::string aside = MoveDamagedFileAside(path_);
  if (aside.empty()) {
    Log::Error(fmt::format("{}cannot read {} ({}) nor move it aside; keeping this run's events in memory only", kTag,
                           path_, why.text));
  } else {
    Log::Error(fmt::format("{}cannot read {} ({}); moved it aside to {} and started a fresh log", kTag, path_,
                           why.text, aside));
    // Calls OpenFile and not Open, so a second failure falls through to memory and cannot start
    // another round of moving files.
    if (auto failure = OpenFile(path_, Mode::Owner); !failure) return;
  }
  inMemory_ = true;
  if (auto failure = OpenFile(":memory:", Mode::Owner))
    Log::Error(fmt::format("{}cannot open even an in-memory log ({})", kTag, failure->text));
}

std::optional<SqliteEventLogBackend::Failure> SqliteEventLogBackend::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return std::nullopt;
  // The text is copied into the Failure before sqlite3_free releases it; freeing a null message
  // does nothing.
  Failure failure{sqlite3_extended_errcode(db_), message ? message : sqlite3_errmsg(db_)};
  sqlite3_free(message);
  return failure;
}

// Reads the connection's most recent error, so it has to be called before any further SQLite call
// on db_.
SqliteEventLogBackend::Failure SqliteEventLogBackend::LastFailure(const char* what) const {
  return {db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN,
          fmt::format("{}: {}", what, db_ ? sqlite3_errmsg(db_) : "cannot open")};
}

void SqliteEventLogBackend::Close() {
  // The statement goes before its connection, since sqlite3_close_v2 keeps a connection alive
  // while statements remain. Nulling both pointers lets Close run again, as it does in the
  // destructor after a failed open.
  if (insert_) sqlite3_finalize(insert_);
  insert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::unique_ptr<EventLogBackend> MakeEventLogBackend(const std::string& folder) {
  // Without a usable folder the log lives in memory from the start, and nothing outlasts the run.
  if (!EnsureFolder(folder)) return std::make_unique<SqliteEventLogBackend>(":memory:");
  return std::make_unique<SqliteEventLogBackend>(folder.back() == '/' ? folder + kEventLogFileName
                                                                      : folder + "/" + kEventLogFileName);
}

}  // namespace engine
