#pragma once
#include <optional>
#include <string>

#include "engine/prefs/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop's preference store: one SQLite database (WAL journal, synchronous NORMAL) with
// one table `prefs(key, value)` where the value's own storage class (INTEGER or TEXT) is the
// preference's type. A file that cannot be opened, read or checked is moved aside under a
// timestamped name and a fresh database takes its place; when even that fails the store lives in
// memory for this run.
class SqlitePrefsBackend : public PrefsBackend {
 public:
  // The database file `path` (":memory:" for none); nothing is opened before Open.
  explicit SqlitePrefsBackend(std::string path);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  PrefMap Open() override;
  bool Commit(const PrefChanges& changes, const PrefMap& all) override;
  const std::string& Location() const override { return path_; }

 private:
  struct Failure {
    int code = 0;
    std::string text;
  };

  std::optional<Failure> OpenFile(const std::string& file, PrefMap& values);
  std::optional<Failure> Configure();
  std::optional<Failure> CheckIntegrity();
  std::optional<Failure> CheckTable();
  std::optional<Failure> Prepare();
  std::optional<Failure> ReadAll(PrefMap& values);
  std::optional<Failure> Write(const PrefChanges& changes);
  std::optional<Failure> Exec(const char* sql);
  std::optional<Failure> Step(sqlite3_stmt* statement);
  Failure LastFailure(const char* what) const;
  void Close();
  void StartAfresh(const Failure& why, PrefMap& values);
  void OpenInMemory(PrefMap& values);
  std::string MoveAside();

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace engine
