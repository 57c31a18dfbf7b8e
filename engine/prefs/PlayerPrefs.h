#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/EngineService.h"

namespace engine {

class Engine;
class PrefsBackend;
class DataFolderLock;
enum class PrefsAccess;

// The preference store: int and string values under string keys, kept by a PrefsBackend in the
// player's data folder (the build's own: one SQLite database on the desktop, engine/prefs/sqlite).
// Reads come from memory; Set/Delete change the open transaction; Save() is a flush, and a flush
// is a commit. Inside a Batch, flushes are held back
// and the whole batch commits once when the outermost Batch ends, so a save point that writes
// several records reaches the disk whole or not at all.
//
// A store that SQLite calls damaged is moved aside under a timestamped name, an error is logged
// and a fresh store is used; one that can be read but not written right now (a full disk, a
// read-only folder, an I/O fault) is read and written again once it can be; the store never
// throws and never crashes the game.
//
// Reached as engine.Get<PlayerPrefs>(); it opens the store in the data folder on first use, after
// taking the folder's lock: a second copy of the game on the same folder shows the store and
// writes nothing (Access() says so).
class PlayerPrefs : public EngineService {
 public:
  explicit PlayerPrefs(Engine& engine);
  // Opens (or creates) the store in `folder` directly; tests and tools use this.
  explicit PlayerPrefs(const std::string& folder);
  // On a backend the caller chose (an app with its own store, a test).
  explicit PlayerPrefs(std::unique_ptr<PrefsBackend> backend);
  ~PlayerPrefs() override;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Flush: commits what was set since the last flush (deferred inside a Batch).
  void Save();

  // RAII scope: every Save() inside it becomes one transaction, committed when it ends.
  class Batch {
   public:
    explicit Batch(PlayerPrefs& prefs);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PlayerPrefs& prefs_;
  };

  // Where the store lives (the backend's Location: the database file on the desktop).
  const std::string& DatabasePath() const;
  // Whether what is saved reaches the disk now (PrefsBackend.h); the game tells the player when not.
  PrefsAccess Access() const;

 private:
  PlayerPrefs(std::unique_ptr<DataFolderLock> lock, const std::string& folder);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
