#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/headless/HeadlessOptions.h"

namespace engine {
class Engine;
}

namespace app {

// The driver from the command line to the exit code: 0 done, 1 a command or the bot could not
// go on, 2 a bad command line, script or prefs file (nothing was run).
//
// With neither a script nor a bot it runs the start-up until the game screen is up and prints
// one state line. A script runs from the very first frame; the bot waits for the game screen,
// then plays. --shot writes the last frame after both.
class HeadlessApp {
 public:
  static constexpr int kStartUpFrameLimit = 1200;

  HeadlessApp(HeadlessOptions options, std::ostream& out, std::ostream& err);
  int Run();

  // Steps frames until the loading screen has gone and the game screen is up; false after
  // `frameLimit` frames.
  static bool WaitForGameScreen(engine::Engine& engine, int frameLimit = kStartUpFrameLimit);

 private:
  int RunIn(const std::string& dataDir);
  int Usage(const std::string& message);

  HeadlessOptions options_;
  std::ostream& out_;
  std::ostream& err_;
};

int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
