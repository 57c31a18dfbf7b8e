#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

int ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  const long pid = std::strtol(text, nullptr, 10);
  return pid > 0 && pid < (1L << 30) ? static_cast<int>(pid) : 0;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
  const std::string path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + kFileName;
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // An existing lock file in a read-only folder still locks: flock needs no write access.
  if (fd_ < 0) fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      heldElsewhere_ = true;
      holder_ = ReadHolder(fd_);
    }
    close(fd_);
    fd_ = -1;
    return;
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
    // The lock holds without the id; the id is only for the other copy's message.
  }
}

DataFolderLock::~DataFolderLock() {
  if (fd_ < 0) return;
  // Emptied rather than removed: removing it could let a copy that opened the old file and one
  // that creates a new one both hold "the" lock.
  if (ftruncate(fd_, 0) != 0) {
    // Nothing to do: the lock goes with the descriptor all the same.
  }
  close(fd_);
}

}  // namespace engine
