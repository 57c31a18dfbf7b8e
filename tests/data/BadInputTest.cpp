/*
 * Damages the player's stored data in many ways and checks that the game still starts. Some tests
 * put a bad record under one key, others replace or cut the database file, and then the engine is
 * launched again so that the data holders read what is there. An unreadable record must give way
 * to a new one, leave a log line and spare the records under other keys. Log captures are opened
 * before the launch, because the messages are written while the records are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/player/DataCsvReader.h"
#include "data/player/DataKeys.h"
#include "data/player/DataQuest.h"
#include "data/player/DataSetting.h"
#include "data/player/DataStatistics.h"
#include "data/player/DataTheme.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "tests/data/DataFixture.h"

namespace tess {
namespace {

// The separator goes before each piece except the first, so the result is a valid JSON list body;
// zero times gives an empty string.
std::string Repeat(const std::string& piece, int times, const std::string& separator = ",") {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i ? separator : "") + piece;
  return out;
}

// Rows are fixed at eight cells, so only the row count and the cell text vary; a case with rows of
// another width has to build its own list.
std::string BoardOf(int rows, const std::string& cell) {
  return "[" + Repeat("[" + Repeat(cell, 8) + "]", rows) + "]";
}

// A stored game with the given board members (and a valid tray) otherwise.
std::string GameWithBoards(const std::string& block, const std::string& type, const std::string& star) {
  // The scores and the tray are valid, so a refusal can come only from the three board lists. The
  // best score of 90 shows whether anything of a refused record slipped through.
  return R"({"currentScore":40,"bestScore":90,"dataEmpty":false,"boardBlockList":)" + block +
         R"(,"boardTypeList":)" + type + R"(,"boardStarList":)" + star +
         R"(,"containerTypeList":[1],"containerStarList":[false]})";
}

// The board lists are left out altogether, which the reader accepts, so the tray lists alone
// decide whether the record is read.
std::string GameWithTray(const std::string& types, const std::string& stars) {
  return R"({"currentScore":40,"bestScore":90,"dataEmpty":false,"containerTypeList":)" + types +
         R"(,"containerStarList":)" + stars + "}";
}

class BadInputTest : public test::DataTest {
 protected:
  // The engine is released first so that the store is closed before its file is replaced. The -wal
  // and -shm files belong to the old database, and SQLite could apply them to the new bytes if
  // they stayed. Afterwards no engine is running: the caller must call Launch before touching a
  // holder.
  void CloseAndWriteFile(const std::string& bytes) {
    engine_.reset();
    std::filesystem::remove(folder_.File("prefs.db-wal"));
    std::filesystem::remove(folder_.File("prefs.db-shm"));
    std::ofstream(folder_.File("prefs.db"), std::ios::binary | std::ios::trunc) << bytes;
  }

  // Every holder comes up, and a move can be saved and resumed.
  void ExpectTheGameCanStart() {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(DataQuest::Instance(), nullptr);
    ASSERT_NE(DataSetting::Instance(), nullptr);
    ASSERT_NE(DataStatistics::Instance(), nullptr);
    ASSERT_NE(DataTheme::Instance(), nullptr);
    DataUser::SavePoint move;
    // A full 8 x 8 set of lists for an empty board, with -1 as the colour of a free cell. The
    // reader checks these sizes, so the saved move has to pass them on the next launch.
    move.boardBlockList.assign(8, std::vector<bool>(8, false));
    move.boardTypeList.assign(8, std::vector<int>(8, -1));
    move.boardStarList.assign(8, std::vector<bool>(8, false));
    move.score = 77;
    DataUser::Instance()->SaveMove(move);
    // The relaunch makes the values below come from the store and not from the holder's memory.
    Relaunch();
    EXPECT_EQ(DataUser::Instance()->GetDataUser().currentScore, 77);
    EXPECT_FALSE(DataUser::Instance()->GetDataUser().dataEmpty);
  }
};

TEST_F(BadInputTest, AnUnreadableSavedGameGivesTheNewRecordAndALogLine) {
  struct Case {
    const char* what;
    std::string stored;
  };
  // The cases go from text that does not parse, through wrong types, to lists of the wrong size
  // and values out of range. The binary case passes its length of 4, since its first byte is zero
  // and would otherwise end the string at once.
  const Case cases[] = {
      {"invalid JSON", R"({"currentScore":12,"bestScore")"},
      {"binary garbage", std::string("\x00\xff\x13{", 4)},
      {"a list, not a record", "[1,2,3]"},
      {"a number where a bool belongs", R"({"bestScore":90,"dataEmpty":0})"},
      {"text where an int belongs", R"({"bestScore":"90"})"},
      {"a bool list holding ints", GameWithBoards(BoardOf(8, "1"), BoardOf(8, "1"), BoardOf(8, "false"))},
      {"a 3 x 8 board", GameWithBoards(BoardOf(3, "true"), BoardOf(3, "1"), BoardOf(3, "false"))},
      {"rows of 7 cells", GameWithBoards("[" + Repeat("[" + Repeat("true", 7) + "]", 8) + "]", BoardOf(8, "1"), BoardOf(8, "false"))},
      {"a huge board list", GameWithBoards(BoardOf(200000, "true"), BoardOf(8, "1"), BoardOf(8, "false"))},
      {"board lists of different sizes", GameWithBoards(BoardOf(8, "true"), "[]", BoardOf(8, "false"))},
      {"a colour index of 37", GameWithBoards(BoardOf(8, "true"), BoardOf(8, "37"), BoardOf(8, "false"))},
      {"a colour index of -2", GameWithBoards(BoardOf(8, "true"), BoardOf(8, "-2"), BoardOf(8, "false"))},
      {"a tray of four", GameWithTray("[1,2,3,4]", "[false,false,false,false]")},
      {"a huge tray", GameWithTray("[" + Repeat("1", 100000) + "]", "[" + Repeat("true", 100000) + "]")},
      {"tray lists of different lengths", GameWithTray("[1,2]", "[false]")},
      {"a tray shape of 99", GameWithTray("[99]", "[false]")},
      {"a negative score", R"({"currentScore":-5})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(DataKeys::DataUserSave, c.stored);
    engine::LogCapture log;
    Relaunch();
    const DataUserSave& r = DataUser::Instance()->GetDataUser();
    // The record is taken whole or not at all. Many cases store a best score of 90, and it must
    // come back as 0 along with everything else.
    EXPECT_TRUE(r.dataEmpty);
    EXPECT_TRUE(r.canContinue);
    EXPECT_EQ(r.currentScore, 0);
    EXPECT_EQ(r.bestScore, 0);
    EXPECT_TRUE(r.boardBlockList.empty());
    EXPECT_TRUE(r.containerTypeList.empty());
    EXPECT_TRUE(log.Contains("GameSaveData: \"DataUserSave\" cannot be read ("));
    // The new record is also written back over the bad one, so the next launch reads a good
    // record. 32 is the length of the expected opening text.
    EXPECT_EQ(Stored(DataKeys::DataUserSave).substr(0, 32), R"({"currentScore":0,"bestScore":0,)");
  }
}

TEST_F(BadInputTest, TheEdgesOfTheSavedGameAreStillRead) {
  // 36 is the highest colour index accepted; the test above has 37 refused.
  Store(DataKeys::DataUserSave,
        GameWithBoards(BoardOf(8, "true"), BoardOf(8, "36"), BoardOf(8, "false")));
  Relaunch();
  EXPECT_EQ(DataUser::Instance()->GetDataUser().boardTypeList[7][7], 36);
  // Tray shapes run from -1, an empty slot, to 36. The three values cover both ends, and an empty
  // slot marked with a star is still accepted.
  Store(DataKeys::DataUserSave, GameWithTray("[-1,0,36]", "[true,false,true]"));
  Relaunch();
  EXPECT_EQ(DataUser::Instance()->GetDataUser().containerTypeList, (std::vector<int>{-1, 0, 36}));
  EXPECT_EQ(DataUser::Instance()->GetDataUser().bestScore, 90);
}

TEST_F(BadInputTest, UnreadableRecordsOfTheOtherHoldersStartAgainAndSpareTheSavedGame) {
  // The saved game is written once, before the loop, and must outlast every case below.
  DataUser::SavePoint move;
  move.score = 512;
  DataUser::Instance()->SaveMove(move);

  struct Case {
    const char* key;
    std::string stored;
    const char* logged;
  };
  // Each case names the key, the bad text and the part of the log line that must appear. The
  // wording differs because some records fail as JSON or by type, and others parse well but break
  // a rule of their holder, such as the number of quests.
  const Case cases[] = {
      {DataKeys::BigData, R"({"maxLevel":true})", "GameSaveData: \"BigData\" cannot be read"},
      {DataKeys::BigData, R"({"maxScore":-1})", "GameSaveData: \"BigData\" cannot be read"},
      {DataKeys::DataQuest, R"([{"mId":0,"mState":1,"mContainerType":18,"mQuestType":2,"mPrice":500}])", "not the 19 quests"},
      {DataKeys::DataQuest, "[" + Repeat(R"({"mId":0,"mState":7,"mContainerType":18})", 19) + "]", "GameSaveData: \"DataQuest\""},
      {DataKeys::DataQuest, R"({"mId":0})", "GameSaveData: \"DataQuest\""},
      {DataKeys::DataSettingSave, R"({"sound":1})", "GameSaveData: \"DataSettingSave\""},
      {DataKeys::DataStatistics, "{{", "InitData exception = not valid JSON"},
      {DataKeys::DataThemeName, "[" + Repeat("0", 31) + "]", "DataTheme: the stored theme list"},
      {DataKeys::DataThemeName, "[" + Repeat("5", 30) + "]", "DataTheme: the stored theme list"},
      {DataKeys::DataThemeName, R"(["2"])", "GameSaveData: \"DataThemeName\""},
      {DataKeys::InsertedCsvName, "[1]", "GameSaveData: \"InsertedCsvName\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.substr(0, 60));
    Store(c.key, c.stored);
    engine::LogCapture log;
    Relaunch();
    // All holders are checked after each case, not just the one whose record was bad, so a failure
    // that spreads from one key to another shows up here.
    EXPECT_EQ(DataQuest::Instance()->GetQuestList().size(), 19u);
    EXPECT_EQ(DataQuest::Instance()->GetQuestList()[0].mState, DataQuestItem::LOCKED);
    EXPECT_EQ(DataQuest::Instance()->GetBigData().maxScore, 0);
    EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
    EXPECT_TRUE(DataStatistics::Instance()->IsFirstPlay());
    EXPECT_EQ(DataTheme::Instance()->GetDataThemes(), DataTheme::InitialThemes());
    EXPECT_TRUE(DataCsvReader::Instance()->InsertedNames().empty());
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(DataUser::Instance()->GetDataUser().currentScore, 512);
  }
}

// The record an attacker stored: a member nested 100,000 deep (about 200 KB), then a second
// member. Reading it used to overflow the stack, and as it stayed in the store the game crashed
// at every launch.
std::string DeeplyNestedRecord() {
  // The brackets balance, so the text is well-formed JSON and only a limit on depth can refuse it.
  return R"({"currentScore":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"bestScore":90})";
}

TEST_F(BadInputTest, ADeeplyNestedRecordUnderAnyKeyCountsAsAbsentAndIsKeptForSupport) {
  DataUser::SavePoint move;
  move.score = 512;
  DataUser::Instance()->SaveMove(move);
  const std::string deep = DeeplyNestedRecord();
  int kept = 0;
  // The saved game comes last so that it stays readable while the other six keys are tried.
  for (const char* key : {DataKeys::BigData, DataKeys::DataQuest, DataKeys::DataSettingSave,
                          DataKeys::DataStatistics, DataKeys::DataThemeName, DataKeys::InsertedCsvName,
                          DataKeys::DataUserSave}) {
    SCOPED_TRACE(key);
    Store(key, deep);
    engine::LogCapture log;
    Relaunch();
    // Every holder reads its record.
    ASSERT_NE(DataUser::Instance(), nullptr);
    EXPECT_EQ(DataQuest::Instance()->GetQuestList().size(), 19u);
    EXPECT_TRUE(DataCsvReader::Instance()->InsertedNames().empty());
    ASSERT_NE(DataSetting::Instance(), nullptr);
    ASSERT_NE(DataStatistics::Instance(), nullptr);
    ASSERT_NE(DataTheme::Instance(), nullptr);
    // The reason in the message matters: it shows that the reader stopped at its depth limit of 64
    // rather than failing for some other cause.
    EXPECT_TRUE(log.Contains(std::string("\"") + key + "\" cannot be read (nested deeper than 64)"));
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 400u) << "no stored value is logged whole";
    // The refused text is copied whole to the key with .unreadable added, so starting a new record
    // does not lose it.
    EXPECT_EQ(Stored((std::string(key) + ".unreadable").c_str()), deep);
    // The expected count goes up by one for each key, because all seven records are refused in the
    // same store.
    EXPECT_EQ(Prefs().GetInt("UnreadableRecordCount"), ++kept);
    // A holder may leave the bad text under its own key, so the second launch can meet it again.
    // That must not add to the count.
    Relaunch();
    EXPECT_EQ(DataCsvReader::Instance()->InsertedNames().size(), 0u);
    EXPECT_EQ(Prefs().GetInt("UnreadableRecordCount"), kept) << "kept and counted once, even if not replaced";
  }
  // The saved game was the last key: the others never cost the player it.
  EXPECT_TRUE(DataUser::Instance()->GetDataUser().dataEmpty);
  ExpectTheGameCanStart();
}

TEST_F(BadInputTest, AGarbageDatabaseFileStartsFreshRecords) {
  DataUser::Instance()->SetBestScore(4000);
  // 4096 bytes of one value lack the header that SQLite expects at the start of a database, so the
  // whole file is refused, not just one record.
  CloseAndWriteFile(std::string(4096, '\x5a'));
  engine::LogCapture log;
  Launch();
  EXPECT_EQ(DataUser::Instance()->GetBestScore(), 0);
  EXPECT_TRUE(DataUser::Instance()->GetDataUser().dataEmpty);
  EXPECT_TRUE(log.Contains("prefs.db")) << "the store names the file it could not read";
  ExpectTheGameCanStart();
}

TEST_F(BadInputTest, ATruncatedDatabaseFileNeverStopsTheGame) {
  DataUser::SavePoint move;
  move.score = 300;
  DataUser::Instance()->SetBestScore(300);
  DataUser::Instance()->SaveMove(move);
  DataQuest::Instance()->AddScore(300);
  // The engine must let go of the store before the file is opened separately and cut.
  engine_.reset();
  // Fold the journal into the main file, then cut that file short.
  {
    // The object lives only within these braces: it opens the store, and its destructor closes it
    // again before the file is measured.
    engine::PlayerPrefs checkpoint(folder_.Path());
  }
  // The size is taken after the journal is folded in; before that, the latest records might not be
  // in the main file at all.
  const auto size = std::filesystem::file_size(folder_.File("prefs.db"));
  // A journal left behind could bring back pages that the cut is meant to remove.
  std::filesystem::remove(folder_.File("prefs.db-wal"));
  std::filesystem::resize_file(folder_.File("prefs.db"), size / 2);

  Launch();
  // Which pages are lost depends on the file's layout, so both outcomes are allowed. A half-read
  // record, such as a score of 0 with a game still marked as saved, is not.
  const DataUserSave& r = DataUser::Instance()->GetDataUser();
  // Whatever survives is either the whole saved game or the new record.
  EXPECT_TRUE(r.currentScore == 300 || (r.currentScore == 0 && r.dataEmpty)) << r.currentScore;
  ExpectTheGameCanStart();
}

// A store the game made (a side copy of an earlier damaged record, the SDK's keys, ten moves of a
// seeded game), closed, then cut short by its last byte. That byte was the saved game's closing
// brace, the page now reads it as a zero, and SQLite's checks still pass: the saved game's text is
// unreadable, though nothing else is.
TEST_F(BadInputTest, AStoreThatLostItsLastByteKeepsTheSavedGamesTextAsideAndTheGameGoesOn) {
  std::ifstream fixture(std::string(TESS_TEST_DATA) + "/Stores/lost-last-byte.db", std::ios::binary);
  // Without this stop, a missing fixture would be written as an empty store and the later checks
  // would fail for a misleading reason.
  ASSERT_TRUE(fixture);
  // The stream buffer iterator copies raw bytes, including zeros and white space, which formatted
  // reading would skip.
  CloseAndWriteFile(std::string(std::istreambuf_iterator<char>(fixture), {}));
  engine::LogCapture log;
  Launch();
  EXPECT_TRUE(DataUser::Instance()->GetDataUser().dataEmpty) << "the unreadable game is not played on";
  EXPECT_TRUE(log.Contains("GameSaveData: \"DataUserSave\" cannot be read ("));
  const std::string kept = Stored("DataUserSave.unreadable");
  // The 1244 bytes include the final zero, so the copy must be made by length and not as a C
  // string, which would drop that byte.
  EXPECT_EQ(kept.size(), 1244u) << "the text as it was read, whole";
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(kept.rfind(R"({"currentScore":11,"bestScore":11,)", 0), 0u) << kept.substr(0, 60);
  EXPECT_EQ(kept.back(), '\0') << "the lost byte reads as a zero";
  EXPECT_EQ(Prefs().GetInt("UnreadableRecordCount"), 1);
  // The rest of the store was untouched by the lost byte, and the earlier side copy is kept.
  EXPECT_EQ(Stored("BigData.unreadable").size(), 1202u);
  EXPECT_FALSE(DataStatistics::Instance()->IsFirstPlay());
  EXPECT_EQ(DataQuest::Instance()->GetQuestList().size(), 19u);
  // Files named like this would mean that the whole store had been replaced; one bad record is no
  // reason for that.
  EXPECT_TRUE(folder_.Matching("prefs.db.corrupt-").empty()) << "a store that opens is never moved aside";
  ExpectTheGameCanStart();
  // The helper above saved a good game under the same key and launched again, and the side copy
  // must still hold the old text.
  EXPECT_EQ(Stored("DataUserSave.unreadable"), kept) << "one copy, kept across the next launches";
}

}  // namespace
}  // namespace tess
