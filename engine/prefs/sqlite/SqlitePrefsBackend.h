#pragma once
#include <optional>
#include <string>

#include "engine/prefs/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop's preference store: one SQLite database (WAL journal, synchronous NORMAL) with
// one table `prefs(key, value)` where the value's own storage class (INTEGER or TEXT) is the
// preference's type. A file that SQLite itself calls damaged (not a database, corrupt, failing the
// quick check), twice in a row, is moved aside under a timestamped name and a fresh database takes
// its place. Any other failure (a full disk, an I/O error, a journal that cannot be opened, a
// read-only folder) leaves the file alone: it is opened read-only when that works, else the store
// lives in memory for this run.
class SqlitePrefsBackend : public PrefsBackend {
 public:
  // The database file `path` (":memory:" for none); nothing is opened before Open.
  // `inUseElsewhere`: another copy of the game holds the data folder; only read the file.
  explicit SqlitePrefsBackend(std::string path, bool inUseElsewhere = false);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  PrefMap Open() override;
  bool Commit(const PrefChanges& changes, const PrefMap& all) override;
  const std::string& Location() const override { return path_; }
  PrefsAccess Access() const override { return access_; }

 private:
  struct Failure {
    int code = 0;
    std::string text;
  };

  enum class Mode { ReadWrite, ReadOnly, Immutable };

  std::optional<Failure> OpenFile(const std::string& file, PrefMap& values, Mode mode = Mode::ReadWrite);
  std::optional<Failure> OpenForReading(PrefMap& values);
  bool ReopenForWriting();
  void KeepOrphanJournal();
  std::optional<Failure> Configure();
  std::optional<Failure> HasTable(bool& present);
  std::optional<Failure> CheckIntegrity();
  std::optional<Failure> CheckTable(bool create);
  std::optional<Failure> Prepare();
  std::optional<Failure> ReadAll(PrefMap& values);
  std::optional<Failure> Write(const PrefChanges& changes);
  std::optional<Failure> Exec(const char* sql);
  std::optional<Failure> Step(sqlite3_stmt* statement);
  Failure LastFailure(const char* what) const;
  void Close();
  void StartAfresh(const Failure& why, PrefMap& values);
  void OpenInMemory(PrefMap& values);

  std::string path_;
  bool inUseElsewhere_;
  PrefsAccess access_ = PrefsAccess::Writable;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace engine
