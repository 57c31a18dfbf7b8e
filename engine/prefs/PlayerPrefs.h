#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/EngineService.h"

namespace engine {

class Engine;
class PrefsBackend;

// The preference store: int and string values under string keys, kept by a PrefsBackend in the
// player's data folder (the build's own: one SQLite database on the desktop, engine/prefs/sqlite).
// Reads come from memory; Set/Delete change the open transaction; Save() is a flush, and a flush
// is a commit. Inside a Batch, flushes are held back
// and the whole batch commits once when the outermost Batch ends, so a save point that writes
// several records reaches the disk whole or not at all.
//
// A store that cannot be opened or read is moved aside under a timestamped name, an error is
// logged and a fresh store is used; the store never throws and never crashes the game.
//
// Reached as engine.Get<PlayerPrefs>(); it opens the store in the data folder on first use.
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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
