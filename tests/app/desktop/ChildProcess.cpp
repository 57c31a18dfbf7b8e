/*
 * Runs a helper program for a test by fork and execve, with its output sent to files, and collects
 * its exit code by polling. Start resolves the program and builds its arguments and environment,
 * then records the pid. WaitExit reaps the child and keeps the code, and that kept code is what
 * stops Signal and Stop from touching a pid that has already been reaped.
 */
#include "tests/app/desktop/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace app::testing {
namespace {

// An override replaces the inherited entry of the same name: with DISPLAY=:5 given, an inherited
// DISPLAY=:0 is left out, so the child sees one value.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& o : overrides)
      if (o.substr(0, o.find('=')) == name) replaced = true;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), overrides.begin(), overrides.end());
  return env;
}

// The result points into the strings, so they must outlive it unchanged; execve needs the closing
// null.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::string ChildProcess::FindOnPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The <= lets a trailing colon count as an empty last entry, which means the current folder:
  // "/bin:" has size 5 and is searched once more from 5.
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

bool ChildProcess::Start(const Options& options) {
  if (options.argv.empty()) return false;
  const std::string program = FindOnPath(options.argv[0]);
  if (program.empty()) return false;
  // Everything the child needs is built before the fork: after it only system calls run.
  std::vector<std::string> args = options.argv;
  std::vector<std::string> env = MergedEnvironment(options.env);
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (options.dieWithParent) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      // If the parent died before prctl took effect, no death signal would come, so a changed
      // parent pid ends the child here.
      if (getppid() != parent) _exit(127);
    }
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(options.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != options.inheritFd) close(fd);
    execve(program.c_str(), argp.data(), envp.data());
    // Reached only when execve fails; Start has already returned true, so the caller learns of it
    // as exit code 127.
    _exit(127);
  }
  pid_ = pid;
  exitCode_.reset();
  return true;
}

std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds timeout) {
  if (exitCode_ || pid_ < 0) return exitCode_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      exitCode_ = ExitCode(status);
      return exitCode_;
    }
    if (r < 0) {
      exitCode_ = -1;
      return exitCode_;
    }
    // Checked after waitpid, so a zero timeout still polls once.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0 && !exitCode_) kill(pid_, signal);
}

void ChildProcess::Stop() {
  if (pid_ < 0 || exitCode_) return;
  Signal(SIGTERM);
  if (WaitExit(std::chrono::seconds(5))) return;
  Signal(SIGKILL);
  WaitExit(std::chrono::seconds(5));
}

int ChildProcess::Run(const Options& options, std::chrono::milliseconds timeout) {
  ChildProcess child;
  if (!child.Start(options)) return -1;
  const std::optional<int> code = child.WaitExit(timeout);
  // On a timeout the child's destructor stops it, which can add up to ten seconds.
  return code ? *code : -1;
}

}  // namespace app::testing
