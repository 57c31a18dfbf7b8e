#pragma once
#include <string>

namespace engine {

// One copy of the game at a time on a data folder: two copies playing on one store would each
// overwrite the other's saves, the last one silently winning. The lock is the file `tessarine.lock`
// in the folder, locked with flock() and holding the holder's process id. The kernel drops the
// lock when its holder exits or dies, so a lock left by a killed copy is simply taken over (the
// stale process id in the file is overwritten); the file itself stays.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "tessarine.lock";

  // Tries to take the folder's lock (the folder must exist).
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // False when another process holds the folder. A folder where no lock file can be opened (a
  // read-only folder without one) cannot be shared safely either way, and counts as held.
  bool Held() const { return !heldElsewhere_; }
  // The other copy's process id as its lock file gives it (0 when unknown).
  int Holder() const { return holder_; }

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
  int holder_ = 0;
};

}  // namespace engine
