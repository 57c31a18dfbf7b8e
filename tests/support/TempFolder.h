#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

// A fresh folder under the system's temporary folder (TMPDIR), removed with everything in it when
// the object goes. `prefix` names whose leftovers these are, should a run be killed. Declare it
// before the engine that stores in it, so the engine closes its files before the folder goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "tess") : path_(Make(prefix)) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Names in the folder that start with `prefix`.
  std::vector<std::string> Matching(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

 private:
  static std::string Make(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("could not make a temporary folder from " + pattern);
    return pattern;
  }

  std::string path_;
};

}  // namespace test_support
