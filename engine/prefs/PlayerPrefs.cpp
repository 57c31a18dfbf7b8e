#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PrefsBackend.h"
#include "engine/runtime/Engine.h"

namespace engine {
// Reads come from `values`, the store's whole contents mirrored in memory; writes go to
// `values` at once and are queued in `pending` until a flush commits them.
struct PlayerPrefs::Impl {
  explicit Impl(std::unique_ptr<PrefsBackend> store) : backend(std::move(store)), values(backend->Open()) {}

  template <class T>
  void Set(std::string_view key, T value) {
    values.insert_or_assign(std::string(key), PrefValue(value));
    pending.keys.insert_or_assign(std::string(key), PrefValue(std::move(value)));
  }

  void Flush() {
    if (backend->Commit(pending, values)) pending = {};
  }

  std::unique_ptr<DataFolderLock> lock;  // held for as long as the store is open
  std::unique_ptr<PrefsBackend> backend;
  PrefMap values;
  PrefChanges pending;
  int batchDepth = 0;
  bool flushHeld = false;
};

namespace {

// The game's own store takes the folder's lock before opening it; tools and tests that open a
// folder directly do not.
std::unique_ptr<DataFolderLock> LockFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  auto lock = std::make_unique<DataFolderLock>(folder);
  if (!lock->Held())
    Log::Error(fmt::format("PlayerPrefs: another copy of the game (process {}) is open on {}; this one shows the "
                           "saved game and saves nothing",
                           lock->Holder(), folder));
  return lock;
}

}  // namespace

PlayerPrefs::PlayerPrefs(Engine& engine) : PlayerPrefs(LockFolder(PlayerDataFolder(engine.Config())), PlayerDataFolder(engine.Config())) {}

PlayerPrefs::PlayerPrefs(std::unique_ptr<DataFolderLock> lock, const std::string& folder)
    : PlayerPrefs(MakePrefsBackend(folder, !lock->Held())) {
  impl_->lock = std::move(lock);
}

PlayerPrefs::PlayerPrefs(const std::string& folder)
    : PlayerPrefs(MakePrefsBackend(folder.empty() ? std::string(".") : folder)) {}

PlayerPrefs::PlayerPrefs(std::unique_ptr<PrefsBackend> backend) : impl_(std::make_unique<Impl>(std::move(backend))) {}

// Like the platform's own store, whatever was set and not yet flushed is written when the store
// closes with the app.
PlayerPrefs::~PlayerPrefs() { impl_->Flush(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::string(defaultValue);
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { impl_->Set(key, value); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  impl_->pending.keys.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
  impl_->values.clear();
  impl_->pending = {.clearAll = true, .keys = {}};
}

void PlayerPrefs::Save() {
  if (impl_->batchDepth > 0) {
    impl_->flushHeld = true;
    return;
  }
  impl_->Flush();
}

const std::string& PlayerPrefs::DatabasePath() const { return impl_->backend->Location(); }

PrefsAccess PlayerPrefs::Access() const { return impl_->backend->Access(); }

PlayerPrefs::Batch::Batch(PlayerPrefs& prefs) : prefs_(prefs) { ++prefs_.impl_->batchDepth; }

PlayerPrefs::Batch::~Batch() {
  Impl& impl = *prefs_.impl_;
  if (--impl.batchDepth > 0 || !impl.flushHeld) return;
  impl.flushHeld = false;
  impl.Flush();
}

}  // namespace engine
