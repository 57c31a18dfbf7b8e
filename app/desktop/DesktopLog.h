#pragma once
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace app {

// Where the desktop game's log goes: every line to "tessarine.log" in the player's data folder
// (written anew at each launch), and to the terminal only what a player should see, the
// warnings and errors, unless --verbose asks for the routine lines too. Restores the previous
// sink when it goes.
class DesktopLog {
 public:
  DesktopLog(const std::string& dataFolder, bool verbose);
  ~DesktopLog();
  DesktopLog(const DesktopLog&) = delete;
  DesktopLog& operator=(const DesktopLog&) = delete;

  const std::string& Path() const { return path_; }

 private:
  void Write(engine::LogLevel level, std::string_view text);

  std::string path_;
  std::FILE* file_ = nullptr;
  bool verbose_ = false;
  engine::Log::Sink previous_;
};

}  // namespace app
