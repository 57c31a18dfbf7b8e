// The level tables (Level/LevelConfig, LevelType, LevelValue: comma-separated rows of numbers,
// lists of ';'-separated numbers in a cell): every cell read as an int, or as 0 with a warning.
#include <algorithm>
#include <string>
#include <vector>

#include "data/player/DataCsvReader.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Text(data, size);

  // A cell of lists: one list per non-empty ','-piece, one value per ';'-piece of it.
  const std::vector<std::vector<int>> lists = tess::DataCsvReader::SplitStrAndChangeToListInt(text);
  size_t pieces = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(',', start), text.size());
    pieces += end > start;
    start = end + 1;
  }
  fuzz::Require(lists.size() == pieces, "one list per non-empty piece");

  // The rows of a table: as many numbers as cells, row by row.
  std::vector<std::vector<std::string>> rows;
  std::string line;
  for (char c : std::string(text) + "\n") {
    if (c != '\n') {
      line.push_back(c);
      continue;
    }
    std::vector<std::string> cells{""};
    for (char d : line) {
      if (d == ',') cells.emplace_back();
      else cells.back().push_back(d);
    }
    rows.push_back(std::move(cells));
    line.clear();
  }
  const std::vector<std::vector<int>> numbers = tess::DataCsvReader::ListStrChangeToInt(rows);
  fuzz::Require(numbers.size() == rows.size(), "one row of numbers per row of cells");
  for (size_t i = 0; i < rows.size(); ++i)
    fuzz::Require(numbers[i].size() == rows[i].size(), "one number per cell");
  return 0;
}
