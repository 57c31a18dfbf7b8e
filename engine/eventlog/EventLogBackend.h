#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

// A fresh log's id, which every backend keeps in its head: 16 random bytes as hex, so the
// collector tells two installs (or a log started again) apart.
inline std::string NewEventLogId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> byte(0, 255);
  std::string id;
  for (int i = 0; i < 16; ++i) id += fmt::format("{:02x}", byte(device));
  return id;
}

// One logged call: which analytics back-end made it, the service call, its parameters (a JSON
// object's text) and the wall-clock time in Unix milliseconds. `seq` is given by the store when
// the record is kept: increasing, never reused within one log, even after deletions.
struct EventRecord {
  std::int64_t seq = 0;
  std::string backend{};
  std::string call{};
  std::string params{};
  std::int64_t timeMs = 0;
};

// Where the event log is kept: SQLite on the desktop (engine/eventlog/sqlite). The log's owner
// appends on the main thread; its uploader reads and deletes through a companion on its own
// thread; tools read it without changing it. Nothing here throws.
class EventLogBackend {
 public:
  enum class Mode {
    Owner,      // creates the store; a file that cannot be opened or checked is moved aside and
                // a fresh one started, with an error in the log
    Companion,  // a second handle on a store an Owner has opened (another thread)
    ReadOnly,   // looks only; a missing or unreadable store opens as nothing
  };

  virtual ~EventLogBackend() = default;

  // False when there is no store to use (ReadOnly on a missing file; an Owner that could keep
  // nothing on disk still answers true and lives in memory).
  virtual bool Open(Mode mode) = 0;
  // Keeps `records` in one transaction and gives each its seq; false (nothing kept) on failure,
  // and the caller keeps them for the next try.
  virtual bool Append(std::vector<EventRecord>& records) = 0;
  // The oldest `limit` records, oldest first.
  virtual std::vector<EventRecord> ReadOldest(std::size_t limit) = 0;
  // Deletes every record with seq <= `seq`; answers how many went.
  virtual std::int64_t DeleteThrough(std::int64_t seq) = 0;
  // Deletes the oldest records beyond the newest `keep`; answers how many went.
  virtual std::int64_t KeepNewest(std::int64_t keep) = 0;
  virtual std::int64_t Count() = 0;
  // Names this log: a fresh store (a damaged one moved aside) gets a new one, so a collector can
  // tell its seq numbers from the old store's.
  virtual std::string LogId() = 0;
  // Moves what the journal holds into the main file (done off the main thread).
  virtual void Checkpoint() {}
  // Another handle on the same store, not yet opened.
  virtual std::unique_ptr<EventLogBackend> Another() const = 0;
  // Where it lives, for the log and tools.
  virtual const std::string& Location() const = 0;
};

// The file name of the log in the data folder.
inline constexpr const char* kEventLogFileName = "events.db";

// The store of this build in the data folder `folder` (not yet opened): defined by the one backend
// library the build selects (TESS_EVENTLOG_BACKEND, engine/eventlog/sqlite on the desktop).
std::unique_ptr<EventLogBackend> MakeEventLogBackend(const std::string& folder);

}  // namespace engine
