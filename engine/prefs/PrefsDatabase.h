#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// What changed since the last commit: `clearAll` first, then each key's new value (none = the
// key was deleted).
struct PrefChanges {
  bool clearAll = false;
  std::map<std::string, std::optional<PrefValue>, std::less<>> keys;
  bool Empty() const { return !clearAll && keys.empty(); }
};

// The SQLite side of the preference store: one table `prefs(key, value)` where the value's own
// storage class (INTEGER or TEXT) is the preference's type. A file that cannot be opened, read or
// checked is moved aside under a timestamped name and a fresh database takes its place; when
// even that fails the store lives in memory for this run. Nothing here throws.
class PrefsDatabase {
 public:
  // Opens `path` and reads every stored value into `values`.
  PrefsDatabase(std::string path, PrefMap& values);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Writes `changes` in one transaction. If the file turns out to be damaged, it is moved aside
  // and `all` (the store's complete current contents) is written to a fresh one. False when
  // nothing reached the disk; the caller keeps its changes for the next try.
  bool Commit(const PrefChanges& changes, const PrefMap& all);

  const std::string& Path() const { return path_; }
  bool InMemory() const { return inMemory_; }

 private:
  struct Failure {
    int code = 0;
    std::string text;
  };

  std::optional<Failure> Open(const std::string& file, PrefMap& values);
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
  bool inMemory_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace engine
