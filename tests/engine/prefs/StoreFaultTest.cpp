#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/prefs/FaultyVfs.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using test_support::FaultyVfs;
using test_support::TempFolder;

std::string Bytes(const std::string& path) {
  std::ostringstream s;
  s << std::ifstream(path, std::ios::binary).rdbuf();
  return s.str();
}

// A player's store: a saved game and a best score, left as the game leaves it (the journal
// folded into the file at the last close).
void WriteGoodStore(const TempFolder& folder) {
  PlayerPrefs prefs(folder.Path());
  prefs.SetString("DataUserSave", R"({"currentScore":120,"bestScore":4000})");
  prefs.SetInt("best", 4000);
  prefs.Save();
}

struct FaultCase {
  const char* name;
  std::function<void(FaultyVfs::Faults&)> inject;
  PrefsAccess access;  // what the store reports while the fault lasts
  bool read = true;    // whether the saved game could be shown (else this run lives in memory)
};

class StoreFaults : public ::testing::TestWithParam<FaultCase> {};

// Such faults of the moment once set the saved game aside as "corrupt": the player saw a fresh
// game and a best score of 0, also after the fault had gone.
TEST_P(StoreFaults, APassingFaultAtLaunchNeverCostsTheSavedGame) {
  TempFolder folder{"tess-faults"};
  WriteGoodStore(folder);
  const std::string before = Bytes(folder.File("prefs.db"));
  const bool read = GetParam().read;
  LogCapture log;
  {
    FaultyVfs vfs;
    GetParam().inject(vfs.faults);
    PlayerPrefs prefs(folder.Path());
    EXPECT_EQ(prefs.Access(), GetParam().access);
    EXPECT_EQ(prefs.GetInt("best"), read ? 4000 : 0);
    EXPECT_EQ(prefs.GetString("DataUserSave"), read ? R"({"currentScore":120,"bestScore":4000})" : "");
    prefs.SetInt("best", 4100);
    prefs.Save();
    EXPECT_EQ(prefs.GetInt("best"), 4100) << "the game plays on";
    EXPECT_GT(vfs.failuresInjected, 0) << "the fault was met";

    vfs.faults = {};  // the disk has room again, the folder can be written
    prefs.SetString("DataUserSave", R"({"currentScore":130,"bestScore":4100})");
    prefs.Save();
    EXPECT_EQ(prefs.Access(), read ? PrefsAccess::Writable : PrefsAccess::InMemory);
  }
  EXPECT_TRUE(folder.Matching("prefs.db.corrupt-").empty()) << "nothing was moved aside";
  EXPECT_FALSE(log.Contains("moved it aside"));
  PlayerPrefs reopened(folder.Path());
  if (!read) {
    EXPECT_EQ(Bytes(folder.File("prefs.db")), before) << "a store this run could not read is left as it was";
    EXPECT_EQ(reopened.GetInt("best"), 4000);
    return;
  }
  EXPECT_EQ(reopened.GetInt("best"), 4100) << "what was played during the fault reached the disk after it";
  EXPECT_EQ(reopened.GetString("DataUserSave"), R"({"currentScore":130,"bestScore":4100})");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaults,
    ::testing::Values(
        FaultCase{"OneReadFails", [](FaultyVfs::Faults& f) { f.failedReads = 1; }, PrefsAccess::ReadOnly},
        FaultCase{"EveryReadFailsForAWhile", [](FaultyVfs::Faults& f) { f.failedReads = 1000; },
                  PrefsAccess::InMemory, false},
        FaultCase{"DiskFull", [](FaultyVfs::Faults& f) { f.diskFull = true; }, PrefsAccess::Writable},
        FaultCase{"JournalCannotBeOpened", [](FaultyVfs::Faults& f) { f.journalCannotOpen = true; },
                  PrefsAccess::ReadOnly},
        FaultCase{"SharedMemoryFails", [](FaultyVfs::Faults& f) { f.sharedMemoryFails = true; },
                  PrefsAccess::ReadOnly},
        FaultCase{"ReadOnlyFolder",
                  [](FaultyVfs::Faults& f) {
                    f.nothingCreated = true;
                    f.sharedMemoryFails = true;
                  },
                  PrefsAccess::ReadOnly}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreFaults, ADamagedFileIsStillMovedAsideAndAWalWithoutItsDatabaseIsCopiedFirst) {
  TempFolder folder{"tess-faults"};
  WriteGoodStore(folder);
  // A journal whose database is gone: SQLite deletes it when the store opens, and with it the
  // newest saves.
  const std::string journal = "journal pages of the newest save";
  std::filesystem::remove(folder.File("prefs.db"));
  std::ofstream(folder.File("prefs.db-wal"), std::ios::binary) << journal;
  LogCapture log;
  {
    PlayerPrefs prefs(folder.Path());
    EXPECT_EQ(prefs.Access(), PrefsAccess::Writable);
  }
  const auto kept = folder.Matching("prefs.db-wal.orphan-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Bytes(folder.File(kept[0])), journal);
  EXPECT_TRUE(log.Contains("without its database; kept a copy as"));
}

// Two copies of the game on one folder once both played, the last save silently winning.
TEST(DataFolderLock, ASecondCopyShowsTheStoreAndWritesNothingAndALockOfADeadCopyIsTakenOver) {
  TempFolder folder{"tess-lock"};
  WriteGoodStore(folder);
  const EngineConfig config{.dataDir = folder.Path()};
  {
    Engine first(config);
    PlayerPrefs& mine = first.Get<PlayerPrefs>();
    LogCapture log;
    Engine second(config);
    PlayerPrefs& theirs = second.Get<PlayerPrefs>();
    EXPECT_EQ(mine.Access(), PrefsAccess::Writable);
    EXPECT_EQ(theirs.Access(), PrefsAccess::InUseElsewhere);
    EXPECT_TRUE(log.Contains(fmt::format("another copy of the game (process {}) is open on", getpid())));
    EXPECT_EQ(theirs.GetInt("best"), 4000) << "the second copy shows the saved game";
    theirs.SetInt("best", 1);
    theirs.Save();
    mine.SetInt("best", 4200);
    mine.Save();
  }
  EXPECT_EQ(PlayerPrefs(folder.Path()).GetInt("best"), 4200) << "only the first copy's saves count";

  // A copy killed while it held the folder: the kernel drops its lock, the next launch takes it.
  const pid_t child = fork();
  if (child == 0) {
    DataFolderLock held(folder.Path());
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  Engine next(config);
  EXPECT_EQ(next.Get<PlayerPrefs>().Access(), PrefsAccess::Writable);
}

}  // namespace
}  // namespace engine
