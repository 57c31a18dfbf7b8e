/*
 * Builds tagged log lines and passes them to the engine's log when their level is allowed. The
 * public level methods end in WriteIfAllowed, which formats the line and tests the shared flag.
 * SetLogType changes that flag and the engine's own switch together, so it affects every later
 * line in the process.
 */
#include "sdk/util/KVLog.h"

#include <ctime>

#include "engine/base/Log.h"

namespace KV {

int32_t KVLog::flag = Enable_Debug | Enable_Info | Enable_Warning | Enable_Error;

namespace {

// The format yields 20 characters, trailing blank included, which fits the buffer; that blank
// separates the time from the tag in Format.
std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  const size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S ", &local);
  return std::string(buffer, n);
}

void WriteIfAllowed(int32_t level, engine::LogLevel channel, std::string_view tag, std::string_view text) {
  const std::string line = KVLog::Format(tag, text);
  if (KVLog::IsAllow(level)) engine::Log::Write(channel, line);
}

}  // namespace

std::string KVLog::Format(std::string_view tag, std::string_view text) {
  std::string line = LocalTimeStamp();
  line.append(tag).append(" ").append(text);
  return line;
}

// With flag 6 (Info and Warning), asking for 2 succeeds, but asking for 3 fails because the Debug
// bit is missing.
bool KVLog::IsAllow(int32_t permission) { return (flag & permission) == permission; }

void KVLog::SetLogType(int32_t logType) {
  // Stored as it is, 16 would match none of the level bits and silence all four levels, so it is
  // expanded to 1 + 2 + 4 + 8 = 15.
  if (logType == Enable_ALL) {
    flag = Enable_Debug | Enable_Info | Enable_Warning | Enable_Error;
    engine::Log::SetEnabled(true);
    return;
  }
  flag = logType;
  engine::Log::SetEnabled(logType != Enable_None);
}

void KVLog::Debug(std::string_view text) { Debug(TAG, text); }
void KVLog::Info(std::string_view text) { Info(TAG, text); }
void KVLog::Warning(std::string_view text) { Warning(TAG, text); }
void KVLog::Error(std::string_view text) { Error(TAG, text); }

void KVLog::Debug(std::string_view module, std::string_view text) {
  // Debug shares the engine's Info channel, so only the flag tells the two levels apart.
  WriteIfAllowed(Enable_Debug, engine::LogLevel::Info, module, text);
}
void KVLog::Info(std::string_view module, std::string_view text) {
  WriteIfAllowed(Enable_Info, engine::LogLevel::Info, module, text);
}
void KVLog::Warning(std::string_view module, std::string_view text) {
  WriteIfAllowed(Enable_Warning, engine::LogLevel::Warning, module, text);
}
void KVLog::Error(std::string_view module, std::string_view text) {
  WriteIfAllowed(Enable_Error, engine::LogLevel::Error, module, text);
}

}  // namespace KV
