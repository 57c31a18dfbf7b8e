/*
 * Checks how the level tables are read: text split into lines and cells, cells turned into ints,
 * and the names of read tables kept in the prefs. The fixture runs on a folder of small test
 * tables holding deliberate bad cells, while the last test starts its own engine with the default
 * asset root and expects no reader messages.
 */
#include "data/player/DataCsvReader.h"

#include <gtest/gtest.h>

#include "data/player/DataKeys.h"
#include "engine/base/Log.h"
#include "tests/data/DataFixture.h"

namespace tess {
namespace {

class DataCsvReaderTest : public test::DataTest {
 protected:
  // The base constructor has already launched on the default asset root; this second launch
  // replaces that engine with one on the test tables.
  DataCsvReaderTest() { Launch(TESS_TEST_DATA); }
  DataCsvReader& Reader() { return *DataCsvReader::Instance(); }
};

TEST_F(DataCsvReaderTest, LinesDropEmptiesAndLineEndings) {
  EXPECT_EQ(Reader().ReadResourceLevelCsv("LevelType"), (std::vector<std::string>{"normal", "rotate", "daily"}));
  EXPECT_EQ(Reader().ReadResourceLevelConfigCsv("LevelConfig"),
            (std::vector<std::vector<std::string>>{{"10", "20", "", "30"}, {" 40 ", "x", "-5"}}));
}

TEST_F(DataCsvReaderTest, CellsBecomeIntsAndABadCellIsZeroWithAWarning) {
  engine::LogCapture log;
  const auto rows = DataCsvReader::ListStrChangeToInt(Reader().ReadResourceLevelConfigCsv("LevelConfig"));
  // " 40 " parses because surrounding spaces are accepted. The empty cell and "x" become 0 and
  // account for the two warnings.
  EXPECT_EQ(rows, (std::vector<std::vector<int>>{{10, 20, 0, 30}, {40, 0, -5}}));
  EXPECT_EQ(log.Count("is not a decimal int"), 2);

  // ';' separates ints and ',' separates lists. The empty pieces between ",," and after the last
  // ',' yield no list.
  EXPECT_EQ(DataCsvReader::SplitStrAndChangeToListInt("1;2;3,,4,5;6,"),
            (std::vector<std::vector<int>>{{1, 2, 3}, {4}, {5, 6}}));
  EXPECT_EQ(DataCsvReader::SplitStrAndChangeToListInt(""), std::vector<std::vector<int>>{});
  // Too large for an int, so the cell becomes 0 like other unreadable text.
  EXPECT_EQ(DataCsvReader::SplitStrAndChangeToListInt("99999999999"), (std::vector<std::vector<int>>{{0}}));
}

TEST_F(DataCsvReaderTest, ReadTablesAreRecordedOnceAndTheCheckRunsOncePerInstall) {
  Reader().ReadResourceLevelToString("LevelType");
  EXPECT_FALSE(Prefs().HasKey(DataKeys::InsertedCsvName)) << "ReadResourceLevelToString records nothing";

  Reader().CheckInsertTable();
  EXPECT_EQ(Stored(DataKeys::InsertedCsvName), R"(["LevelConfig","LevelType","LevelValue"])");
  Reader().ReadResourceLevelCsv("LevelType");
  EXPECT_EQ(Reader().InsertedNames().size(), 3u) << "no duplicates";

  // Capturing starts after the first check, so a second parse of LevelConfig would show up through
  // its two bad cells.
  engine::LogCapture log;
  Reader().CheckInsertTable();
  EXPECT_FALSE(log.Contains("not a decimal int")) << "the triple is not read a second time";
}

TEST_F(DataCsvReaderTest, AMissingTableReadsAsNoLinesAndIsNotRecorded) {
  engine::LogCapture log;
  EXPECT_TRUE(Reader().ReadResourceLevelCsv("NoSuchTable").empty());
  EXPECT_TRUE(log.Contains("no table \"Level/NoSuchTable\""));
  EXPECT_TRUE(Reader().InsertedNames().empty());
}

TEST(DataCsvReaderShipped, TheShippedTablesParseCleanly) {
  test::TempFolder folder;
  engine::Engine e(engine::EngineConfig{.dataDir = folder.Path()});
  engine::LogCapture log;
  DataCsvReader::Instance()->CheckInsertTable();
  EXPECT_EQ(log.Count("DataCsvReader:"), 0);
  EXPECT_EQ(DataCsvReader::Instance()->InsertedNames().size(), 3u);
}

}  // namespace
}  // namespace tess
