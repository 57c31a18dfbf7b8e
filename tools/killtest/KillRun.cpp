#include "tools/killtest/KillRun.h"

#include "data/player/DataQuest.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

extern char** environ;

namespace killtest {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh folder for one run: the data folder inside it, nothing left from the run before.
std::string FreshDataFolder(const std::string& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder, ignored);
  return (fs::path(folder) / "data").string();
}

// Starts the driver with its state lines going to `outFile`; -1 when it could not start.
pid_t Start(const std::string& driver, std::vector<std::string> args, const std::string& outFile) {
  args.insert(args.begin(), driver);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, driver.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// The whole lines of a file; a line cut short by the kill is not one.
std::vector<std::string> WholeLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

const StoredGame& EmptyStore() {
  static const StoredGame empty = [] {
    StoredGame g;
    g.quests = tess::DataQuest::InitialQuestList();
    return g;
  }();
  return empty;
}

}  // namespace

DriverRun DriverRun::Play(const std::string& driver, const BotGame& game, const std::string& folder) {
  DriverRun run;
  const std::string data = FreshDataFolder(folder);
  const std::string out = (fs::path(folder) / "stdout").string();
  const Clock::time_point start = Clock::now();
  const pid_t pid = Start(driver, game.DriverArgs(data), out);
  if (pid < 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.lines = WholeLines(out);
  run.stored = StoredGame::Read(data);
  return run;
}

KillRun KillRun::Play(const std::string& driver, const BotGame& game, const std::string& folder,
                      std::chrono::microseconds delay) {
  KillRun run;
  const std::string data = FreshDataFolder(folder);
  const std::string out = (fs::path(folder) / "stdout").string();
  const pid_t pid = Start(driver, game.DriverArgs(data), out);
  if (pid < 0) {
    run.error = "cannot start " + driver;
    return run;
  }
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.linesSeen = static_cast<int>(WholeLines(out).size());
  run.stored = StoredGame::Read(data);
  return run;
}

Preparation Preparation::Make(const std::string& driver, const BotGame& game, const std::string& workFolder) {
  Preparation p;
  const fs::path work(workFolder);
  p.expected.reference = ReferenceGame::Play(game, FreshDataFolder((work / "reference").string()));
  if (p.expected.reference.exitCode != 0) {
    p.error = "the reference game failed: " + p.expected.reference.err;
    return p;
  }
  const DriverRun startUp = DriverRun::Play(driver, BotGame{.seed = game.seed, .moves = 0}, (work / "start").string());
  const DriverRun whole = DriverRun::Play(driver, game, (work / "whole").string());
  if (startUp.exitCode != 0 || whole.exitCode != 0) {
    p.error = fmt::format("the driver {} failed (exit {} for the start-up, {} for the game)", driver,
                          startUp.exitCode, whole.exitCode);
    return p;
  }
  if (whole.lines != p.expected.reference.lines) {
    p.error = fmt::format("the driver played another game than this process: {} state lines against {}",
                          whole.lines.size(), p.expected.reference.lines.size());
    return p;
  }
  p.expected.start = startUp.stored;
  p.expected.runTime = whole.runTime;
  return p;
}

Verdict Verdict::Judge(const Expected& expected, const KillRun& run) {
  Verdict v;
  const std::vector<StoredGame>& after = expected.reference.stored;
  const int points = static_cast<int>(after.size()) + 1;
  auto point = [&](int i) -> const StoredGame& { return i == 0 ? expected.start : after[i - 1]; };
  auto same = [&](const StoredGame& a, const StoredGame& b) { return a.Differences(b, MoveKeys()).empty(); };
  if (!run.stored.problems.empty()) {
    v.detail = "the store does not read back: " + run.stored.problems.front();
    return v;
  }
  // A committed move is never undone, and the move after the last line may be on disk already.
  const int newest = std::min(run.linesSeen + 1, points - 1);
  for (int i = newest; i >= 0 && v.point < 0; --i)
    if (same(run.stored, point(i))) v.point = i;
  if (v.point < 0 && same(run.stored, EmptyStore())) v.point = 0;
  if (v.point >= 0) {
    v.whole = true;
    v.lost = v.point < run.linesSeen;
    if (v.lost) v.detail = fmt::format("the store holds point {}, but line {} was printed", v.point, run.linesSeen);
    return v;
  }
  // Which point each record belongs to, near the kill.
  v.detail = fmt::format("after line {}:", run.linesSeen);
  for (const std::string& key : MoveKeys()) {
    std::string from;
    for (int i = std::max(0, run.linesSeen - 3); i <= std::min(points - 1, run.linesSeen + 3); ++i)
      if (point(i).RecordText(key) == run.stored.RecordText(key)) from += fmt::format(" {}", i);
    if (!from.empty()) {
      v.detail += fmt::format(" {} from point{};", key, from);
      continue;
    }
    // A record of no point: which of its members are not yet the next point's.
    const int next = std::min(points - 1, run.linesSeen + 1);
    std::string members;
    for (const std::string& m : run.stored.DifferingMembers(key, point(next))) members += " " + m;
    v.detail += fmt::format(" {} from no point (against point {}:{});", key, next, members);
  }
  return v;
}

}  // namespace killtest

namespace killtest {

KillTally KillTally::Run(const std::string& driver, const BotGame& game, const Expected& expected,
                         const std::string& workFolder, int kills, uint64_t seed, int jobs, size_t keepFailures) {
  // Every kill's delay is drawn up front, so a series is the same whatever `jobs` is.
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int64_t> delay(0, expected.runTime.count());
  std::vector<std::chrono::microseconds> delays;
  for (int i = 0; i < kills; ++i) delays.emplace_back(delay(random));

  KillTally tally;
  std::mutex guard;
  std::atomic<int> next{0};
  auto worker = [&](int job) {
    const std::string folder = (fs::path(workFolder) / fmt::format("kill-{}", job)).string();
    for (int i; (i = next++) < kills;) {
      const KillRun run = KillRun::Play(driver, game, folder, delays[i]);
      const Verdict verdict = run.error.empty() ? Verdict::Judge(expected, run) : Verdict{.detail = run.error};
      std::lock_guard lock(guard);
      ++tally.kills;
      tally.killed += run.killed;
      tally.midGame += run.killed && run.linesSeen > 0;
      tally.mixed += !verdict.whole;
      tally.lost += verdict.lost;
      if (!verdict.detail.empty() && tally.failures.size() < keepFailures)
        tally.failures.push_back(fmt::format("kill {} at {} us: {}", i, delays[i].count(), verdict.detail));
    }
  };
  std::vector<std::thread> workers;
  for (int job = 1; job < std::max(jobs, 1); ++job) workers.emplace_back(worker, job);
  worker(0);
  for (std::thread& t : workers) t.join();
  return tally;
}

}  // namespace killtest
