/*
 * Checks PlayerPrefs against a real database file in a temporary folder: typed reads, what
 * survives reopening or a dying process, and when changes are committed. Persistence is judged
 * either by a second PlayerPrefs on the same folder, opened once the first is gone, or by
 * OutsideReader while the store is still open. The tests rely on Save being the point where
 * changes go to disk, except inside a Batch, which holds them until its outermost scope ends.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using test_support::TempFolder;

// Reads the file the way another process would: its own connection, committed data only.
class OutsideReader {
 public:
  // Opening read-only does not create a file, so the store has to exist before a reader is made.
  explicit OutsideReader(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
  ~OutsideReader() { sqlite3_close(db_); }

  std::optional<std::string> Value(const std::string& key) const {
    sqlite3_stmt* select = nullptr;
    // The cast lets one method check both types: the integer 120 comes back as "120".
    sqlite3_prepare_v2(db_, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> value;
    if (sqlite3_step(select) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // Finalizing also ends the read transaction, so the next call to Value sees commits made in
    // between.
    sqlite3_finalize(select);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(PlayerPrefs, ValuesRoundTripAndKeepTheirType) {
  TempFolder folder{"tess-prefs"};
  PlayerPrefs prefs(folder.Path());
  prefs.SetInt("count", 42);
  prefs.SetInt("lowest", INT_MIN);
  prefs.SetString("record", "{\"a\":1}");
  // An empty string is a stored value and must stay distinct from a missing key, hence the
  // fallback that must not appear below.
  prefs.SetString("empty", "");
  prefs.SetString("digits", "17");

  EXPECT_EQ(prefs.GetInt("count"), 42);
  EXPECT_EQ(prefs.GetInt("lowest"), INT_MIN);
  EXPECT_EQ(prefs.GetString("record"), "{\"a\":1}");
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_EQ(prefs.GetString("empty", "fallback"), "");
  // A key holds one type; reading it as the other gives the caller's default.
  EXPECT_EQ(prefs.GetString("count", "none"), "none");
  EXPECT_EQ(prefs.GetInt("digits", -1), -1);
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);
  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_FALSE(prefs.HasKey("missing"));

  // Writing the other type replaces the value.
  prefs.SetString("count", "many");
  EXPECT_EQ(prefs.GetInt("count", -1), -1);
  EXPECT_EQ(prefs.GetString("count"), "many");
}

TEST(PlayerPrefs, ReopeningSeesWhatWasSavedWithTypes) {
  TempFolder folder{"tess-prefs"};
  {
    PlayerPrefs prefs(folder.Path());
    prefs.SetInt("n", -5);
    // A string made of digits is the case where the type could get lost on disk; after reopening
    // it must still not read as an int.
    prefs.SetString("s", "17");
    prefs.SetString("utf8", "étoile ★");
    prefs.SetInt("gone", 1);
    prefs.Save();
    // The key was committed by the Save before, so this delete has to remove a stored row and not
    // just cancel a pending change.
    prefs.DeleteKey("gone");
    prefs.Save();
  }
  PlayerPrefs again(folder.Path());
  EXPECT_EQ(again.GetInt("n"), -5);
  EXPECT_EQ(again.GetString("s"), "17");
  EXPECT_EQ(again.GetInt("s", 0), 0);
  EXPECT_EQ(again.GetString("utf8"), "étoile ★");
  EXPECT_FALSE(again.HasKey("gone"));
}

TEST(PlayerPrefs, DeleteAllThenNewValuesReachTheDisk) {
  TempFolder folder{"tess-prefs"};
  {
    PlayerPrefs prefs(folder.Path());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.Save();
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    // Set after DeleteAll but saved together with it: the clearing must take effect first, or the
    // new value would be wiped along with the old one.
    prefs.SetInt("b", 3);
    prefs.Save();
  }
  PlayerPrefs again(folder.Path());
  EXPECT_FALSE(again.HasKey("a"));
  EXPECT_EQ(again.GetInt("b"), 3);
}

TEST(PlayerPrefs, OnlyFlushedValuesSurviveACrash) {
  TempFolder folder{"tess-prefs"};
  // Forks before any store is open, because an SQLite connection must not be carried across a
  // fork.
  const pid_t child = fork();
  if (child == 0) {
    PlayerPrefs prefs(folder.Path());
    prefs.SetInt("saved", 1);
    prefs.Save();
    prefs.SetInt("unsaved", 2);
    {
      PlayerPrefs::Batch batch(prefs);
      prefs.SetInt("half", 3);
      // Held back by the open batch, so neither "half" nor the earlier "unsaved" is committed.
      prefs.Save();
      // No destructor runs on _exit, so the batch cannot commit on its way out, and the child
      // never reaches the parent's checks.
      _exit(0);  // dies inside the batch, without closing anything
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));

  PlayerPrefs prefs(folder.Path());
  EXPECT_EQ(prefs.GetInt("saved"), 1);
  EXPECT_FALSE(prefs.HasKey("unsaved"));
  EXPECT_FALSE(prefs.HasKey("half"));
}

TEST(PlayerPrefs, BatchCommitsOnceWhenTheOutermostScopeEnds) {
  TempFolder folder{"tess-prefs"};
  PlayerPrefs prefs(folder.Path());
  OutsideReader outside(prefs.DatabasePath());
  prefs.SetString("before", "x");
  // Committed before the batch opens, so the reader has a value that does not depend on it.
  prefs.Save();
  {
    PlayerPrefs::Batch move(prefs);
    prefs.SetString("board", "b1");
    prefs.Save();
    {
      PlayerPrefs::Batch inner(prefs);
      prefs.SetString("tray", "t1");
      prefs.Save();
    }
    EXPECT_FALSE(outside.Value("tray")) << "an inner batch must not commit";
    prefs.SetInt("score", 120);
    prefs.Save();
    EXPECT_FALSE(outside.Value("board"));
    EXPECT_FALSE(outside.Value("score"));
    EXPECT_EQ(prefs.GetString("board"), "b1") << "reads see the batch's own writes";
  }
  // The outer batch has just ended, so its three keys appear together.
  EXPECT_EQ(outside.Value("before"), "x");
  EXPECT_EQ(outside.Value("board"), "b1");
  EXPECT_EQ(outside.Value("tray"), "t1");
  EXPECT_EQ(outside.Value("score"), "120");
}

TEST(PlayerPrefs, AFlushThatCannotCommitKeepsItsChangesForTheNextOne) {
  TempFolder folder{"tess-prefs"};
  PlayerPrefs prefs(folder.Path());
  sqlite3* other = nullptr;
  sqlite3_open(prefs.DatabasePath().c_str(), &other);
  // Takes the write lock without changing anything: the store can still read but cannot commit.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture log;
  prefs.SetString("DataUserSave", "move 1");
  prefs.Save();  // the file is locked by someone else: nothing reaches it
  EXPECT_TRUE(log.Contains("will retry at the next save"));
  EXPECT_EQ(prefs.GetString("DataUserSave"), "move 1");

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  prefs.SetInt("score", 10);
  // Carries both the change left over from the failed Save and the new score.
  prefs.Save();
  OutsideReader outside(prefs.DatabasePath());
  EXPECT_EQ(outside.Value("DataUserSave"), "move 1");
  EXPECT_EQ(outside.Value("score"), "10");
  EXPECT_TRUE(folder.Matching("prefs.db.corrupt-").empty()) << "a locked file is not a damaged one";
}

TEST(PlayerPrefs, EngineServiceOpensTheStoreInTheConfiguredFolder) {
  TempFolder folder{"tess-prefs"};
  // Two levels that the test does not create itself, so the store has to make the whole path.
  const std::string nested = folder.File("player/data");
  Engine engine(EngineConfig{.dataDir = nested});
  PlayerPrefs& prefs = engine.Get<PlayerPrefs>();
  EXPECT_EQ(prefs.DatabasePath(), nested + "/prefs.db");
  prefs.SetInt("k", 9);
  prefs.Save();
  // Read while the engine still holds the store, so the value got there by Save and not by
  // closing.
  EXPECT_EQ(OutsideReader(nested + "/prefs.db").Value("k"), "9");
}

}  // namespace
}  // namespace engine
