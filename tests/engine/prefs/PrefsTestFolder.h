/*
 * Makes a uniquely named folder under the system's temporary directory, lets a test build paths
 * and find files in it by prefix, and deletes it with its contents on destruction.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// A fresh folder per test, removed afterwards.
class PrefsTestFolder {
 public:
  PrefsTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tess-prefs-XXXXXX").string();
    // Replaces the six X's in place, so it needs a writable buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~PrefsTestFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Names in the folder that start with `prefix`.
  std::vector<std::string> Matching(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      // Searching backwards from position 0 can match only at the start of the name.
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

 private:
  std::string path_;
};

}  // namespace engine::test
