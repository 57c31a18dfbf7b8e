/*
 * Turns comma-separated level tables into rows of text or ints. Text flows from ReadLines, which
 * cleans line ends and drops blank lines, through Split into cells and then ParseCell into
 * numbers. ReadResourceLevelCsv is the step that also records a table's name in the preference
 * store, and CheckInsertTable consults that record before reading anything. Without a store the
 * record reads as empty and nothing is written to it.
 */
#include "data/player/DataCsvReader.h"

#include <algorithm>
#include <charconv>

#include "data/player/DataKeys.h"
#include "data/player/GameSaveData.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace tess {
namespace {

// Returns views into text, so the caller's buffer must outlive them. Empty pieces are kept: "1,,2"
// gives "1", "" and "2", and empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

int ParseCell(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  // from_chars accepts a minus sign but no leading plus, so the plus is dropped: "+7" reads as 7.
  if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // Comparing end with the cell's end rejects trailing characters: "12a" parses 12 but stops at
  // the a, so it reads as 0, as does a number too large for an int.
  if (error != std::errc() || end != cell.data() + cell.size() || cell.empty()) {
    engine::Log::Warning("DataCsvReader: \"" + std::string(cell) + "\" is not a decimal int; read as 0");
    return 0;
  }
  return value;
}

}  // namespace

void DataCsvReader::CheckInsertTable() {
  const std::vector<std::string> inserted = InsertedNames();
  // One recorded name out of the three is enough to skip the whole read.
  for (const char* name : {LEVELCONFIG, LEVELTYPE, LEVELVALUE})
    if (std::find(inserted.begin(), inserted.end(), name) != inserted.end()) return;
  const auto config = ReadResourceLevelConfigCsv(LEVELCONFIG);
  ReadResourceLevelCsv(LEVELTYPE);
  ReadResourceLevelCsv(LEVELVALUE);
  ListStrChangeToInt(config);
}

std::vector<std::string> DataCsvReader::ReadResourceLevelCsv(std::string_view fileName) {
  std::vector<std::string> lines = ReadLines(fileName);
  // A missing or blank table is not recorded as read.
  if (!lines.empty()) RecordInserted(fileName);
  return lines;
}

std::vector<std::string> DataCsvReader::ReadResourceLevelToString(std::string_view fileName) {
  return ReadLines(fileName);
}

std::vector<std::vector<std::string>> DataCsvReader::ReadResourceLevelConfigCsv(std::string_view fileName) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : ReadResourceLevelCsv(fileName)) {
    std::vector<std::string> cells;
    for (std::string_view cell : Split(line, ',')) cells.emplace_back(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::vector<std::vector<int>> DataCsvReader::ListStrChangeToInt(const std::vector<std::vector<std::string>>& data) {
  std::vector<std::vector<int>> rows;
  for (const auto& row : data) {
    std::vector<int> values;
    for (const std::string& cell : row) values.push_back(ParseCell(cell));
    rows.push_back(std::move(values));
  }
  return rows;
}

std::vector<std::vector<int>> DataCsvReader::SplitStrAndChangeToListInt(std::string_view data) {
  std::vector<std::vector<int>> lists;
  for (std::string_view piece : Split(data, ',')) {
    // Empty pieces between commas are skipped, so "1;2,,3" gives {1, 2} and {3}. An empty number
    // between semicolons is kept and reads as 0.
    if (piece.empty()) continue;
    std::vector<int> values;
    for (std::string_view number : Split(piece, ';')) values.push_back(ParseCell(number));
    lists.push_back(std::move(values));
  }
  return lists;
}

std::vector<std::string> DataCsvReader::InsertedNames() {
  GameSaveData* store = GameSaveData::Instance();
  if (!store) return {};
  return store->Load<std::vector<std::string>>(DataKeys::InsertedCsvName).value_or(std::vector<std::string>{});
}

// A missing table reads as no lines, with a warning.
std::vector<std::string> DataCsvReader::ReadLines(std::string_view fileName) {
  const std::string path = "Level/" + std::string(fileName);
  std::optional<std::string> text = GetEngine().GetResources().LoadText(path);
  if (!text) {
    engine::Log::Warning("DataCsvReader: no table \"" + path + "\"");
    return {};
  }
  std::string normalised;
  normalised.reserve(text->size());
  for (size_t i = 0; i < text->size(); ++i) {
    // Drops the CR of a CRLF pair only; a lone CR stays in the line.
    if ((*text)[i] == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') continue;
    normalised.push_back((*text)[i]);
  }
  std::vector<std::string> lines;
  for (std::string_view line : Split(normalised, '\n'))
    if (!line.empty()) lines.emplace_back(line);
  return lines;
}

void DataCsvReader::RecordInserted(std::string_view fileName) {
  std::vector<std::string> inserted = InsertedNames();
  // A name already listed is not added again, so rereading a table writes nothing.
  if (std::find(inserted.begin(), inserted.end(), fileName) != inserted.end()) return;
  inserted.emplace_back(fileName);
  if (GameSaveData* store = GameSaveData::Instance()) store->Save(DataKeys::InsertedCsvName, inserted);
}

}  // namespace tess
