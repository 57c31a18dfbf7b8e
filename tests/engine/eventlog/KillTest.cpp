#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/engine/eventlog/EventLogFixture.h"
#include "tests/engine/eventlog/TestCollector.h"

extern char** environ;

namespace engine::test {
namespace {

constexpr const char* kChildFolder = "TESS_EVENTLOG_CHILD_DIR";
constexpr const char* kChildCollector = "TESS_EVENTLOG_CHILD_COLLECTOR";

// The process the kill test kills: it logs one event a frame to the folder it is given, with a
// collector that never answers, and after each frame prints how many events it has logged
// (all of them are on disk by then). Skipped unless the kill test started it.
TEST(EventLogKillChild, LogsUntilKilled) {
  const char* folder = std::getenv(kChildFolder);
  if (!folder) GTEST_SKIP() << "started only by EventLogKill";
  Engine engine(EngineConfig{.dataDir = folder});
  EventLog& log = engine.Install(std::make_unique<EventLog>(
      engine, EventLog::Options{.folder = folder, .upload = {.collectorUrl = std::getenv(kChildCollector)}}));
  for (int i = 1;; ++i) {
    log.Record("GA", "addDesignEvent", "{\"i\":" + std::to_string(i) + "}");
    engine.Frame(1.0 / 60.0);
    std::printf("logged %d\n", i);
    std::fflush(stdout);
  }
}

class EventLogKill : public EventLogFixture {};

TEST_F(EventLogKill, AKilledRunLosesNoEventThatWasOnDisk) {
  TestCollector stalling;
  stalling.Script(std::vector<TestCollector::Behaviour>(1000, TestCollector::Behaviour::Stall));

  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> env = {std::string(kChildFolder) + "=" + data.Path(),
                                  std::string(kChildCollector) + "=" + stalling.Url()};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char filter[] = "--gtest_filter=EventLogKillChild.LogsUntilKilled";
  char* argv[] = {self, filter, nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self, &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);

  // Read the child's reports until it has logged a few hundred events, then kill it mid-run.
  FILE* reports = fdopen(out[0], "r");
  int lastReported = 0;
  char line[64];
  while (lastReported < 300 && std::fgets(line, sizeof line, reports)) std::sscanf(line, "logged %d", &lastReported);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  std::fclose(reports);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(lastReported, 300);

  // The next launch, with a collector that accepts: every event reported is there, once, in order.
  const std::vector<EventRecord> kept = OnDisk();
  ASSERT_GE(kept.size(), static_cast<size_t>(lastReported));
  TestCollector accepting;
  Launch(FastUpload(accepting.Url()));
  ASSERT_TRUE(Until([&] { return OnDisk().empty(); }));
  const auto events = accepting.Events();
  ASSERT_EQ(events.size(), kept.size());
  for (size_t i = 0; i < events.size(); ++i) {
    ASSERT_EQ(events[i].seq, static_cast<int64_t>(i + 1));
    ASSERT_EQ(events[i].params, "{\"i\":" + std::to_string(i + 1) + "}");
  }
}

}  // namespace
}  // namespace engine::test
