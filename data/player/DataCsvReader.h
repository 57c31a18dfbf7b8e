#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sdk/util/Singleton.h"

namespace tess {

// Reads the level tables shipped under "Level/" and remembers, under "InsertedCsvName", which
// tables this install has read.
class DataCsvReader : public KV::Singleton<DataCsvReader> {
 public:
  static constexpr const char* LEVELCONFIG = "LevelConfig";
  static constexpr const char* LEVELTYPE = "LevelType";
  static constexpr const char* LEVELVALUE = "LevelValue";

  // Reads the three level tables once per install: only while none of them is recorded yet.
  void CheckInsertTable();

  std::vector<std::string> ReadResourceLevelCsv(std::string_view fileName);
  std::vector<std::string> ReadResourceLevelToString(std::string_view fileName);
  std::vector<std::vector<std::string>> ReadResourceLevelConfigCsv(std::string_view fileName);

  // A cell that is not a decimal int reads as 0, with a warning.
  static std::vector<std::vector<int>> ListStrChangeToInt(const std::vector<std::vector<std::string>>& data);
  static std::vector<std::vector<int>> SplitStrAndChangeToListInt(std::string_view data);

  std::vector<std::string> InsertedNames();

 private:
  std::vector<std::string> ReadLines(std::string_view fileName);
  void RecordInserted(std::string_view fileName);
};

}  // namespace tess
