#pragma once
#include <optional>
#include <string>

#include "engine/eventlog/EventLogBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop's event log: one SQLite database of its own (WAL journal, synchronous NORMAL, so a
// commit is in the file as soon as it returns and a killed process loses none of it) with the
// table `events(seq, backend, call, params, time)` and `meta(key, value)` for the log's id. The
// owner's handle never checkpoints (that costs a disk sync); the companion does it off the main
// thread. A file that cannot be opened or checked is renamed `events.db.corrupt-<UTC stamp>` and
// a fresh log started; when even that fails the log lives in memory for the run.
class SqliteEventLogBackend : public EventLogBackend {
 public:
  explicit SqliteEventLogBackend(std::string path);
  ~SqliteEventLogBackend() override;
  SqliteEventLogBackend(const SqliteEventLogBackend&) = delete;
  SqliteEventLogBackend& operator=(const SqliteEventLogBackend&) = delete;

  bool Open(Mode mode) override;
  bool Append(std::vector<EventRecord>& records) override;
  std::vector<EventRecord> ReadOldest(std::size_t limit) override;
  std::int64_t DeleteThrough(std::int64_t seq) override;
  std::int64_t KeepNewest(std::int64_t keep) override;
  std::int64_t Count() override;
  std::string LogId() override;
  void Checkpoint() override;
  std::unique_ptr<EventLogBackend> Another() const override;
  const std::string& Location() const override { return path_; }

 private:
  struct Failure {
    int code = 0;
    std::string text;
  };

  std::optional<Failure> OpenFile(const std::string& file, Mode mode);
  std::optional<Failure> Check();
  std::optional<Failure> Prepare();
  std::optional<Failure> Insert(std::vector<EventRecord>& records);
  std::optional<Failure> Exec(const char* sql);
  Failure LastFailure(const char* what) const;
  void StartAfresh(const Failure& why);
  void Close();

  std::string path_;
  Mode mode_ = Mode::Owner;
  bool inMemory_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
};

}  // namespace engine
