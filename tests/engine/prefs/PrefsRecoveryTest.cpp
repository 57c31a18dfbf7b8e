/*
 * Opens PlayerPrefs on files and folders it cannot use as they are, and checks what becomes of the
 * old file, the new store and the log. The parameterized test runs one DamageCase at a time:
 * damage the folder, open and save, then look for a file moved aside. The other tests cover
 * trouble that must not move the file: single values of unsupported types, and a folder that
 * cannot be created.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using test_support::TempFolder;

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the caller goes on.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A store big enough to span many pages, so that cutting it loses real data.
void WriteLargeStore(const std::string& folder) {
  PlayerPrefs prefs(folder);
  // 400 values of 200 characters make 80,000 bytes of text alone, far beyond the sizes the damage
  // cases cut the file to.
  for (int i = 0; i < 400; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
  prefs.Save();
}

struct DamageCase {
  const char* name;
  std::function<void(const TempFolder&)> damage;
  // False when the file is odd but usable, so the store must open it in place.
  bool movedAside;
};

class PrefsRecovery : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsRecovery, UnreadableFileIsMovedAsideAndAFreshStoreServes) {
  TempFolder folder{"tess-prefs"};
  const std::string file = folder.File("prefs.db");
  GetParam().damage(folder);
  // Taken after the damage and before the store opens, to compare with the file moved aside.
  std::uintmax_t damagedSize = std::filesystem::file_size(file);

  LogCapture log;
  {
    PlayerPrefs prefs(folder.Path());
    EXPECT_EQ(prefs.DatabasePath(), file);
    prefs.SetInt("fresh", 1);
    prefs.Save();
  }
  const auto aside = folder.Matching("prefs.db.corrupt-");
  // An empty file is a valid new database to SQLite, so nothing may be moved or reported for it.
  if (!GetParam().movedAside) {
    EXPECT_TRUE(aside.empty());
    EXPECT_FALSE(log.Contains("moved it aside"));
    return;
  }
  ASSERT_EQ(aside.size(), 1u) << "expected one prefs.db.corrupt-YYYYMMDD-HHMMSS file";
  // Compares lengths only, as the time stamp varies: 17 characters of prefix and 15 of stamp make
  // 32.
  EXPECT_EQ(aside[0].size(), std::string("prefs.db.corrupt-20261222-233000").size()) << aside[0];
  EXPECT_EQ(std::filesystem::file_size(folder.File(aside[0])), damagedSize) << "the old file is kept as it was";
  ASSERT_EQ(log.Count("moved it aside to " + folder.File(aside[0])), 1);
  EXPECT_EQ(log.Lines().front().level, LogLevel::Error);

  PlayerPrefs reopened(folder.Path());
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
  // The large stores held key1, so finding it here would mean old data leaked into the fresh
  // store.
  EXPECT_FALSE(reopened.HasKey("key1"));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PrefsRecovery,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const TempFolder& f) { WriteBytes(f.File("prefs.db"), std::string(5000, '\x5a')); },
                   true},
        DamageCase{"TextFile",
                   [](const TempFolder& f) { WriteBytes(f.File("prefs.db"), "{\"DataUserSave\": 1}\n"); }, true},
        DamageCase{"Truncated",
                   [](const TempFolder& f) {
                     WriteLargeStore(f.Path());
                     // The header survives, but most of the pages behind it are gone.
                     std::filesystem::resize_file(f.File("prefs.db"), 20000);
                   },
                   true},
        DamageCase{"HeaderOnly",
                   [](const TempFolder& f) {
                     WriteLargeStore(f.Path());
                     // Exactly the length of SQLite's file header, so even the first page is
                     // incomplete.
                     std::filesystem::resize_file(f.File("prefs.db"), 100);
                   },
                   true},
        DamageCase{"WrongTableShape",
                   [](const TempFolder& f) {
                     // A sound database file whose prefs table lacks the key and value columns:
                     // the schema is wrong, not the bytes.
                     RunSql(f.File("prefs.db"), "CREATE TABLE prefs(name TEXT, number INTEGER, extra BLOB)");
                   },
                   true},
        DamageCase{"EmptyFileIsANewStore", [](const TempFolder& f) { WriteBytes(f.File("prefs.db"), ""); },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsRecovery, ValuesOfForeignTypesCountAsAbsent) {
  TempFolder folder{"tess-prefs"};
  // The value column has no declared type, so SQLite keeps each value as given. 9000000000 is an
  // integer but exceeds the int limit of 2147483647.
  RunSql(folder.File("prefs.db"),
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
         "INSERT INTO prefs VALUES('real', 1.5), ('blob', x'00ff'), ('null', NULL), ('huge', 9000000000),"
         "('good', 4);");
  LogCapture log;
  PlayerPrefs prefs(folder.Path());
  for (const char* key : {"real", "blob", "null", "huge"}) {
    EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetInt(key, -1), -1) << key;
  }
  EXPECT_EQ(prefs.GetInt("good"), 4);
  // One message for each of the four bad rows, and none for "good".
  EXPECT_EQ(log.Count("neither an int nor a string"), 4);
  EXPECT_TRUE(folder.Matching("prefs.db.corrupt-").empty());
}

TEST(PrefsRecovery, UnusableFolderFallsBackToMemoryWithoutCrashing) {
  TempFolder folder{"tess-prefs"};
  // A plain file where a parent folder is needed makes creation fail whatever the user's
  // permissions.
  WriteBytes(folder.File("blocker"), "not a folder");
  LogCapture log;
  PlayerPrefs prefs(folder.File("blocker/inside"));
  prefs.SetString("s", "kept for this run");
  prefs.Save();
  EXPECT_EQ(prefs.GetString("s"), "kept for this run");
  EXPECT_TRUE(log.Contains("cannot create the data folder"));
}

}  // namespace
}  // namespace engine
