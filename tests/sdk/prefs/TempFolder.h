/*
 * Gives a test a directory of its own: mkdtemp fills in the six X's in place, hence the mutable
 * string, and removal takes an error_code so the destructor cannot throw.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

namespace KV::test {

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-prefs-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace KV::test
