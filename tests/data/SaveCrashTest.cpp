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

struct Writer {
  pid_t pid = -1;
  int ready = -1;  // reads one byte once the writer's start-up is over
};

Writer StartWriter(const std::string& folder) {
  std::string program = TESS_SAVE_WRITER;
  std::string folderArg = folder;
  char* argv[] = {program.data(), folderArg.data(), nullptr};
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  Writer writer;
  if (posix_spawn(&writer.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) writer.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  writer.ready = fds[0];
  return writer;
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
// never older than a move already seen on disk. Half the kills fall anywhere after the spawn
// (start-up included), half inside the save loop, whatever the start-up costs on this build.
TEST(SaveCrashTest, AKilledWriterLeavesOneWholeSavePoint) {
  test::TempFolder folder;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> afterSpawnMicros(500, 25000);
  std::uniform_int_distribution<int> afterReadyMicros(0, 8000);
  constexpr int KILLS = 220;
  int lastMove = 0;
  int killsThatAdvanced = 0;
  for (int round = 0; round < KILLS; ++round) {
    const Writer writer = StartWriter(folder.Path());
    ASSERT_GT(writer.pid, 0) << "cannot start " << TESS_SAVE_WRITER;
    if (round % 2 == 0) {
      char byte;
      ASSERT_EQ(read(writer.ready, &byte, 1), 1) << "the writer died during start-up";
      std::this_thread::sleep_for(std::chrono::microseconds(afterReadyMicros(random)));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(afterSpawnMicros(random)));
    }
    ASSERT_EQ(::kill(writer.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(writer.pid, &status, 0), writer.pid);
    close(writer.ready);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;

    const Found found = OpenAndCheck(folder.Path());
    ASSERT_TRUE(found.problem.empty()) << "after kill " << round << ":\n" << found.problem;
    ASSERT_TRUE(found.whole) << "after kill " << round << " the saved game mixes moves (score " << found.move << ")";
    ASSERT_GE(found.move, lastMove) << "a committed move was lost at kill " << round;
    if (found.move > lastMove) ++killsThatAdvanced;
    lastMove = found.move;
  }
  // Many kills must land while the writer is saving, or the test shows nothing.
  EXPECT_GT(killsThatAdvanced, KILLS / 4);
  std::printf("%d kills, %d after new save points, last move %d\n", KILLS, killsThatAdvanced, lastMove);
}

}  // namespace
}  // namespace tess
