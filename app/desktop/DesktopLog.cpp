/*
 * Takes over the engine's log sink while the object lives, sending lines to a file and, filtered
 * by level, to the terminal.
 */
#include "app/desktop/DesktopLog.h"

#include "engine/platform/DataFolder.h"

namespace app {

DesktopLog::DesktopLog(const std::string& dataFolder, bool verbose) : verbose_(verbose) {
  if (engine::EnsureFolder(dataFolder)) {
    path_ = dataFolder + "/tessarine.log";
    file_ = std::fopen(path_.c_str(), "w");
  }
  previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { Write(level, text); });
  // Logged after the sink is installed, so it passes through Write and, as a warning, reaches the
  // terminal even without verbose.
  if (!file_) engine::Log::Warning("desktop: cannot write the log file in " + dataFolder + "; routine lines are dropped");
}

DesktopLog::~DesktopLog() {
  // Unhooked before the file closes, so no later line reaches Write with a closed file.
  engine::Log::SetSink(std::move(previous_));
  if (file_) std::fclose(file_);
}

void DesktopLog::Write(engine::LogLevel level, std::string_view text) {
  const char* prefix = level == engine::LogLevel::Error ? "E " : level == engine::LogLevel::Warning ? "W " : "I ";
  if (file_) {
    std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    // A crash must not take the last lines with it; the log is a few dozen lines a session.
    std::fflush(file_);
  }
  if (verbose_ || level != engine::LogLevel::Info)
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace app
