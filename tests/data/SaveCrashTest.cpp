#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "data/player/DataCsvReader.h"
#include "data/player/DataQuest.h"
#include "data/player/DataSetting.h"
#include "data/player/DataStatistics.h"
#include "data/player/DataTheme.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "tests/data/DataFixture.h"
#include "tests/data/SavePointCode.h"

namespace tess {
namespace {

pid_t StartWriter(const std::string& folder) {
  std::string program = TESS_SAVE_WRITER;
  std::string folderArg = folder;
  char* argv[] = {program.data(), folderArg.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

struct Found {
  int move = 0;
  bool whole = false;
  std::string problem;
};

// Opens the store as the next launch would and checks every record.
Found OpenAndCheck(const std::string& folder) {
  Found found;
  engine::LogCapture log;
  engine::Engine e(engine::EngineConfig{.dataDir = folder});
  const DataUserSave r = DataUser::Instance()->GetDataUser();
  DataQuest::Instance();
  DataSetting::Instance();
  DataStatistics::Instance();
  DataTheme::Instance();
  DataCsvReader::Instance()->InsertedNames();
  for (const auto& line : log.Lines())
    if (line.level != engine::LogLevel::Info) found.problem += line.text + "\n";

  found.move = r.currentScore;
  if (r.dataEmpty) {
    found.whole = r.currentScore == 0;  // nothing written yet
    return found;
  }
  const DataUser::SavePoint expected = test::NumberedMove(r.currentScore);
  found.whole = test::BoardMove(r) == r.currentScore && test::TrayMove(r) == r.currentScore % test::TRAYMODULUS &&
                r.boardBlockList == expected.boardBlockList && r.containerStarList == expected.containerStarList &&
                r.currentblockfloor == expected.blockfloor && r.enerytimes == expected.enerycount &&
                r.propRowCount == expected.row && r.propBombCount == expected.bomb;
  return found;
}

// A writer killed at any moment leaves the store readable and the saved game one whole move,
// never older than a move already seen on disk.
TEST(SaveCrashTest, AKilledWriterLeavesOneWholeSavePoint) {
  test::TempFolder folder;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> killAfterMicros(500, 25000);
  constexpr int KILLS = 220;
  int lastMove = 0;
  int killsThatAdvanced = 0;
  for (int round = 0; round < KILLS; ++round) {
    const pid_t writer = StartWriter(folder.Path());
    ASSERT_GT(writer, 0) << "cannot start " << TESS_SAVE_WRITER;
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;

    const Found found = OpenAndCheck(folder.Path());
    ASSERT_TRUE(found.problem.empty()) << "after kill " << round << ":\n" << found.problem;
    ASSERT_TRUE(found.whole) << "after kill " << round << " the saved game mixes moves (score " << found.move << ")";
    ASSERT_GE(found.move, lastMove) << "a committed move was lost at kill " << round;
    if (found.move > lastMove) ++killsThatAdvanced;
    lastMove = found.move;
  }
  // Most kills must land while the writer is saving, or the test shows nothing.
  EXPECT_GT(killsThatAdvanced, KILLS / 2);
  std::printf("%d kills, %d after new save points, last move %d\n", KILLS, killsThatAdvanced, lastMove);
}

}  // namespace
}  // namespace tess
