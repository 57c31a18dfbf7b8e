#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Whether what is set reaches the disk. Anything but Writable keeps this run's changes in memory
// only, and the game says on screen that progress cannot be saved right now.
enum class PrefsAccess {
  Writable,
  ReadOnly,        // the store was read but cannot be written (full disk, read-only folder, I/O fault)
  InMemory,        // the store could not be read at all: this run started empty
  InUseElsewhere,  // another copy of the game holds the data folder: its store is shown, not written
};

// What changed since the last commit: `clearAll` first, then each key's new value (none = the
// key was deleted).
struct PrefChanges {
  bool clearAll = false;
  std::map<std::string, std::optional<PrefValue>, std::less<>> keys;
  bool Empty() const { return !clearAll && keys.empty(); }
};

// Where PlayerPrefs keeps its values: SQLite on the desktop (engine/prefs/sqlite), the browser's
// storage on the web. PlayerPrefs holds the values and the batching; a backend reads them once
// and writes changes. Nothing here throws: a store that is damaged is moved aside (with an error
// in the log) and starts empty; one that can be read but not written is read; one that cannot be
// kept at all lives in memory for the run.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;

  // Called once, first: opens the store and answers everything in it.
  virtual PrefMap Open() = 0;
  // Writes `changes` in one transaction: all of them reach the store or none. If the store turns
  // out to be damaged, it is moved aside and `all` (the complete current contents) is written to
  // a fresh one. False when nothing was kept; the caller keeps its changes for the next try.
  virtual bool Commit(const PrefChanges& changes, const PrefMap& all) = 0;
  // Where the store lives, for the log and tools (the database file on the desktop).
  virtual const std::string& Location() const = 0;
  // Whether commits reach the store (asked after Open; it may change as a passing fault clears).
  virtual PrefsAccess Access() const { return PrefsAccess::Writable; }
};

// The store of this build in the data folder `folder`: defined by the one backend library the
// build selects (TESS_PREFS_BACKEND names the sub-folder, engine/prefs/sqlite on the desktop),
// which engine_prefs links. PlayerPrefs makes one with this unless it is given another.
// `inUseElsewhere`: another copy of the game holds the folder, so the store is only read.
std::unique_ptr<PrefsBackend> MakePrefsBackend(const std::string& folder, bool inUseElsewhere = false);

}  // namespace engine
