#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace app::testing {

// A program started by a test and always ended with it: the destructor stops it (SIGTERM, then
// SIGKILL), and a child asked to die with its parent is killed by the kernel if the test process
// itself dies first, so a crashed test never leaves a server behind.
class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> argv;        // argv[0] is looked up on PATH
    std::vector<std::string> env;         // NAME=VALUE, added to (or replacing in) this environment
    std::string stdoutPath = "/dev/null";
    std::string stderrPath = "/dev/null";
    int inheritFd = -1;                   // one more descriptor the child keeps open
    bool dieWithParent = true;
  };

  ChildProcess() = default;
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Start(const Options& options);
  pid_t Pid() const { return pid_; }
  // The exit code (128 + signal when killed) once it has ended within `timeout`; none otherwise.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);
  void Signal(int signal);
  void Stop();

  // Starts, waits up to `timeout` and answers the exit code; -1 when it could not start or run out.
  static int Run(const Options& options, std::chrono::milliseconds timeout);
  // The full path of a program on PATH; empty when there is none.
  static std::string FindOnPath(const std::string& name);

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

}  // namespace app::testing
