/*
 * Every line passes through Write, which checks the switch and hands the text to the current sink,
 * all under one mutex shared with the setters. LogCapture works by swapping its own sink in and
 * putting the previous one back.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view text) {
  const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
  // A string_view need not end in a null, so its length goes along as the precision.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

struct LogState {
  std::mutex mutex;  // worker threads (HTTP) may log too
  bool enabled = true;
  Log::Sink sink = WriteToStderr;
};

LogState& State() {
  // Built on first use, so static initializers elsewhere can log already.
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The sink runs with the mutex held, so it must not call Log itself: the mutex is not recursive.
  if (s.enabled && s.sink) s.sink(level, text);
}

void Log::SetEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.enabled = enabled;
}

bool Log::Enabled() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.enabled;
}

Log::Sink Log::SetSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::swap(s.sink, sink);
  return sink;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

// Nested captures must end in reverse order, or a sink pointing at a destroyed capture is
// reinstalled.
LogCapture::~LogCapture() { Log::SetSink(previous_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
