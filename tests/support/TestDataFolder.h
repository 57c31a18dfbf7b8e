#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test_support {

// The running test's own folder under the build tree, <build>/test-data/<area>/<suite>.<test>, so
// ctest can run tests side by side and a failed test leaves its files to look at. The '/' of
// parameterised names become '_', keeping it one folder. `fresh` empties it first; a test that
// relaunches the app on the same saved game asks again with false.
inline std::string TestDataFolder(const std::string& area, bool fresh = true) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  const std::string dir = std::string(TESS_BINARY_DIR) + "/test-data/" + area + "/" + name;
  if (fresh) std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace test_support
