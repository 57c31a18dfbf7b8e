/*
 * Kills a driver process at chosen moments of a game and checks that the store left behind matches
 * one point of an uninterrupted run. Preparation::Make comes first and produces the Expected
 * value: the reference stores, the start-up store and the time between lines. KillTally::Run draws
 * kill moments from those times, lets worker threads play each one through KillRun::Play, and
 * counts what Verdict::Judge says. The Driver class underneath owns the child process and the pipe
 * that carries its state lines.
 */
#include "tools/killtest/KillRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "data/player/DataQuest.h"

extern char** environ;

namespace killtest {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh folder for one run: the data folder inside it, nothing left from the run before.
std::string FreshDataFolder(const std::string& folder) {
  // The whole run folder goes, not just the data folder, because the prefs file is written beside
  // the data folder. The run folder is made again at once so that the prefs file has a place; the
  // data folder itself is only named here.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder, ignored);
  return (fs::path(folder) / "data").string();
}

// A driver started with its state lines on a pipe, read as they come.
class Driver {
 public:
  Driver(const std::string& driver, std::vector<std::string> args) : start_(Clock::now()) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // The program name must be inserted before the pointers are taken, since growing the vector
    // may move its strings. The argument list ends with a null pointer, as posix_spawn requires.
    args.insert(args.begin(), driver);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // File actions run in the child in the order they are added, so the pipe's write end is copied
    // to standard output before both original descriptors are closed.
    posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    posix_spawn_file_actions_addclose(&files, fds[1]);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, driver.c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    // The parent gives up its copy of the write end; otherwise read would never report the end of
    // output after the child has gone.
    close(fds[1]);
    out_ = fds[0];
  }
  ~Driver() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) close(out_);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  bool Started() const { return pid_ > 0 && out_ >= 0; }
  // Reads until `count` whole lines have come or the driver closed its output; false when it
  // printed nothing for `silence`.
  bool ReadLines(size_t count, std::chrono::milliseconds silence = std::chrono::seconds(30)) {
    // Earlier lines count towards the total, so a count of 0 returns at once. One read may bring
    // several lines, so more than `count` can be stored when the loop ends.
    while (lines_.size() < count && !ended_) {
      pollfd p{.fd = out_, .events = POLLIN, .revents = 0};
      // The time limit starts afresh with each poll, so it bounds a silence and not the whole
      // wait.
      if (poll(&p, 1, static_cast<int>(silence.count())) <= 0) return false;
      char buffer[4096];
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) {
        ended_ = true;
        break;
      }
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\n') {
          partial_ += buffer[i];
          continue;
        }
        lines_.push_back(std::move(partial_));
        partial_.clear();
        // The time is when the line was read here, so lines arriving in one chunk get nearly the
        // same time. Lines and times are added in pairs and share their indexes.
        times_.push_back(Since());
      }
    }
    return true;
  }
  void Kill() { kill(pid_, SIGKILL); }
  // Waits for the end and reads what is left; the exit code, 128 + the signal when killed.
  int Finish() {
    ReadLines(SIZE_MAX);
    const int status = Wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::chrono::microseconds Since() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_);
  }
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<std::chrono::microseconds>& Times() const { return times_; }

 private:
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // Once reaped, the process id may be given to another process; clearing it keeps the
    // destructor from signalling or waiting again.
    pid_ = -1;
    return status;
  }

  Clock::time_point start_;
  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;
  std::string partial_;  // a line cut short by the kill is not one
  std::vector<std::string> lines_;
  std::vector<std::chrono::microseconds> times_;
};

// What StoredGame::Read gives for a folder with no records: defaults everywhere, but the quests
// start from their initial list. It is built once, and C++ makes that first use safe among the
// worker threads.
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
  Driver child(driver, game.DriverArgs(data));
  // The exit code is still -1 here, so Preparation::Make sees a driver that did not start as a
  // failed run.
  if (!child.Started()) return run;
  run.exitCode = child.Finish();
  run.runTime = child.Since();
  run.lines = child.Lines();
  run.lineTimes = child.Times();
  run.stored = StoredGame::Read(data);
  return run;
}

KillRun KillRun::Play(const std::string& driver, const BotGame& game, const std::string& folder,
                      KillMoment moment) {
  KillRun run;
  const std::string data = FreshDataFolder(folder);
  {
    Driver child(driver, game.DriverArgs(data));
    if (!child.Started()) {
      run.error = "cannot start " + driver;
      return run;
    }
    if (!child.ReadLines(static_cast<size_t>(moment.afterLine))) run.error = "the driver stopped printing";
    std::this_thread::sleep_for(moment.delay);
    // The signal is sent before the child is reaped, so the id still belongs to it even if it has
    // already ended; then the signal changes nothing and Finish gives the real exit code instead
    // of 137.
    child.Kill();
    run.killed = child.Finish() == 128 + SIGKILL;
    // Counted after Finish has drained the pipe, so lines printed during the delay are included
    // and the number can exceed `afterLine`.
    run.linesSeen = static_cast<int>(child.Lines().size());
  }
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
  // Kills are judged by line number against stores recorded in this process, which means nothing
  // unless both played the same game line for line.
  if (whole.lines != p.expected.reference.lines) {
    p.error = fmt::format("the driver played another game than this process: {} state lines against {}",
                          whole.lines.size(), p.expected.reference.lines.size());
    return p;
  }
  p.expected.start = startUp.stored;
  p.expected.runTime = whole.runTime;
  // Times since the start become differences: lines at 50, 80 and 100 us give gaps of 50, 30 and
  // 20.
  for (size_t j = 0; j < whole.lineTimes.size(); ++j)
    p.expected.gaps.push_back(whole.lineTimes[j] - (j == 0 ? std::chrono::microseconds(0) : whole.lineTimes[j - 1]));
  return p;
}

Verdict Verdict::Judge(const Expected& expected, const KillRun& run) {
  Verdict v;
  const std::vector<StoredGame>& after = expected.reference.stored;
  // Point 0 is the start-up store and point i is the store after line i, kept at index i - 1. With
  // 40 stored states there are 41 points, 0 to 40.
  const int points = static_cast<int>(after.size()) + 1;
  auto point = [&](int i) -> const StoredGame& { return i == 0 ? expected.start : after[i - 1]; };
  auto same = [&](const StoredGame& a, const StoredGame& b) { return a.Differences(b, MoveKeys()).empty(); };
  // Checked before any comparison, because a record that was refused keeps its default value and
  // could match a point by chance.
  if (!run.stored.problems.empty()) {
    v.detail = "the store does not read back: " + run.stored.problems.front();
    return v;
  }
  // A committed move is never undone, and the move after the last line may be on disk already.
  const int newest = std::min(run.linesSeen + 1, points - 1);
  // The search runs from newest to oldest, so when neighbouring points hold equal records the
  // newer one wins and the kill is not reported as lost. With 10 lines seen it starts at point 11.
  for (int i = newest; i >= 0 && v.point < 0; --i)
    if (same(run.stored, point(i))) v.point = i;
  // A kill during start-up may come before anything was written. That counts as point 0, which is
  // still lost if a line had been printed.
  if (v.point < 0 && same(run.stored, EmptyStore())) v.point = 0;
  if (v.point >= 0) {
    v.whole = true;
    v.lost = v.point < run.linesSeen;
    if (v.lost) v.detail = fmt::format("the store holds point {}, but line {} was printed", v.point, run.linesSeen);
    return v;
  }
  // Which point each record belongs to, near the kill.
  v.detail = fmt::format("{} lines printed;", run.linesSeen);
  for (const std::string& key : MoveKeys()) {
    std::string from;
    // Three points either side of the kill, kept within the game: after 10 lines, points 7 to 13.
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

KillTally KillTally::Run(const std::string& driver, const BotGame& game, const Expected& expected,
                         const std::string& workFolder, int kills, uint64_t seed, int jobs, size_t keepFailures) {
  // Every kill's moment is drawn up front, so a series is the same whatever `jobs` is.
  std::mt19937_64 random(seed);
  std::vector<KillMoment> moments;
  if (expected.gaps.empty()) return {};
  // Both ends are included. With 40 gaps the line is 0 to 39, so each choice has a measured gap to
  // draw its delay from.
  std::uniform_int_distribution<int> line(0, static_cast<int>(expected.gaps.size()) - 1);
  for (int i = 0; i < kills; ++i) {
    const int after = line(random);
    std::uniform_int_distribution<int64_t> delay(0, expected.gaps[after].count());
    moments.push_back({after, std::chrono::microseconds(delay(random))});
  }

  KillTally tally;
  std::mutex guard;
  std::atomic<int> next{0};
  auto worker = [&](int job) {
    const std::string folder = (fs::path(workFolder) / fmt::format("kill-{}", job)).string();
    // The shared counter hands each kill to one worker, and each worker has its own folder, so
    // runs going on together do not touch each other's store. Only the tally needs the lock.
    for (int i; (i = next++) < kills;) {
      const KillRun run = KillRun::Play(driver, game, folder, moments[i]);
      const Verdict verdict = run.error.empty() ? Verdict::Judge(expected, run) : Verdict{.detail = run.error};
      std::lock_guard lock(guard);
      ++tally.kills;
      tally.killed += run.killed;
      tally.midGame += run.killed && run.linesSeen > 0;
      tally.mixed += !verdict.whole;
      tally.lost += verdict.lost;
      if (!verdict.detail.empty() && tally.failures.size() < keepFailures)
        tally.failures.push_back(fmt::format("kill {}, {} us after line {}: {}", i, moments[i].delay.count(),
                                            moments[i].afterLine, verdict.detail));
    }
  };
  std::vector<std::thread> workers;
  // The calling thread works as job 0, so 4 jobs start 3 threads and anything below 1 acts as 1.
  // The joins must come before the return, since the workers hold references to local variables.
  for (int job = 1; job < std::max(jobs, 1); ++job) workers.emplace_back(worker, job);
  worker(0);
  for (std::thread& t : workers) t.join();
  return tally;
}

}  // namespace killtest
